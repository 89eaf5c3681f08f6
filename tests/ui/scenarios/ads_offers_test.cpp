#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "ui/ads_x2_button.h"
#include "ui/revive_btn.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/ui_manager.h"

namespace {

using namespace Testing::Paths;
using Engine::AdResult;

constexpr const char* NoInternet = "UIManager/NoInternetConnectionPopup";
constexpr const char* NoInternetClose = "UIManager/NoInternetConnectionPopup/Panel/CloseButton";
constexpr const char* Revive = "UIManager/Dimming/SecondChancePopup/Panel/RevivePlace/ReviveButton";

// The real game on the local ads service, whose ads play for a second on the screen until the
// player closes them; a test says which placements it serves and how long they take to load.
class AdsOffersTest : public Testing::ScreenFlowTest {
 protected:
  void Serve(std::vector<std::string> placements, double loadSeconds) {
    data.ads.localService = {.placements = std::move(placements), .loadSeconds = loadSeconds, .playSeconds = 1};
  }
  Engine::LocalAdsService& Ads() {
    return static_cast<Engine::LocalAdsService&>(world.System<Engine::AdsSystem>().Service());
  }
  Engine::Color ColourAt(const char* path) { return ComponentAt<Engine::Image>(path)->GetColor(); }
  // The break played out and closed, as a player who watches it does.
  void WatchTheBreak() {
    backend.RunSeconds(1);
    Press(AdBreakClose);
  }

  // A run with quests past its first tap and first corner, ended by a fall, with the second
  // chance on the screen.
  void FallOnce() {
    UseEvenRoad();
    SkipTutorial();
    Launch();
    PlayPastQuests(StartPlay);
    Tap();
    TurnAt(0);
    ASSERT_TRUE(RunUntilDead(10));
    backend.RunSeconds(Delay() + 0.05);
    ASSERT_TRUE(Shown(SecondChance));
  }
  // The second chance declined: the run ends, and the post-game screen counts its score.
  void EndTheRun() {
    FallOnce();
    Press(SecondChanceClose);
    ASSERT_TRUE(Shown(DoubleCoins)) << "a run with points";
  }
};

// A tap before the ad has loaded greys the offer, stops its pulse and says why; once the
// double-coins ad is ready the offer comes back, and a watched ad pays twice and retires it.
TEST_F(AdsOffersTest, TheDoubleCoinsOfferWaitsForItsAdThenPaysTwiceAndHides) {
  Serve({"rewardedVideo"}, 20);
  EndTheRun();
  auto& offer = *ComponentAt<AdsX2Button>(DoubleCoins);
  const Engine::Color gold = ColourAt(DoubleCoins);
  EXPECT_FALSE(offer.IsDisabled());
  EXPECT_TRUE(offer.IsPulsing());

  Press(DoubleCoins);
  EXPECT_TRUE(offer.IsDisabled());
  EXPECT_FALSE(offer.IsPulsing());
  EXPECT_EQ(ColourAt(DoubleCoins), (Engine::Color{gold.r * 0.4f, gold.g * 0.4f, gold.b * 0.4f, gold.a}));
  EXPECT_TRUE(Shown(NoInternet));
  Press(NoInternetClose);

  backend.RunSeconds(20);
  EXPECT_FALSE(offer.IsDisabled());
  EXPECT_EQ(ColourAt(DoubleCoins), gold);
  EXPECT_TRUE(offer.IsPulsing());
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Ads are available and ready."), 1);

  const int paid = CoinsManager::TotalCoins();
  const int score = ScoreManager::Instance()->CurrentScoreWholeSession();
  Press(DoubleCoins);
  EXPECT_TRUE(Ads().IsPlaying());
  WatchTheBreak();
  backend.RunSeconds(data.screens.beforeTranslateDelay + data.screens.translateTime + 0.1);
  EXPECT_FALSE(Shown(DoubleCoins));
  EXPECT_EQ(CoinsManager::TotalCoins(), paid + score);
  EXPECT_EQ(TextAt(PostGameCoins), "coins: " + std::to_string(2 * score));
}

struct ReviveCase {
  const char* name;
  AdResult result;
  bool revived;
};

std::ostream& operator<<(std::ostream& out, const ReviveCase& c) { return out << c.name; }

class ReviveAdTest : public AdsOffersTest, public ::testing::WithParamInterface<ReviveCase> {};

// Only a finished revive ad revives: the popup closes unconfirmed and the run goes on. A skipped
// or failed one leaves the offer on the open popup, to be tapped again or declined. The other
// placement's finish, heard first, changes nothing here.
TEST_P(ReviveAdTest, OnlyAFinishedReviveAdResumesTheRun) {
  Serve({"rewardedVideo", "video", "Revive"}, 0.1);
  FallOnce();
  Take();
  Ads().Show("rewardedVideo");
  WatchTheBreak();
  backend.RunSeconds(0.1);  // the next ad loads
  ASSERT_TRUE(Shown(SecondChance));

  Ads().ScriptResult(GetParam().result);
  Press(Revive);
  // A failing ad never reaches the screen; it ends by itself.
  if (GetParam().result == AdResult::Failed)
    backend.RunSeconds(1.1);
  else
    WatchTheBreak();
  EXPECT_EQ(Count("SessionEnd"), 0);
  EXPECT_EQ(Shown(SecondChance), !GetParam().revived);
  EXPECT_EQ(Shown(TapToPlay), GetParam().revived);
  if (!GetParam().revived) {
    EXPECT_FALSE(ComponentAt<ReviveBtn>(Revive)->IsDisabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Results, ReviveAdTest,
                         ::testing::Values(ReviveCase{"Finished", AdResult::Finished, true},
                                           ReviveCase{"Skipped", AdResult::Skipped, false},
                                           ReviveCase{"Failed", AdResult::Failed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both offers wait for the double-coins placement: a revive ad alone that has loaded since the
// tap leaves the revive offer grey.
TEST_F(AdsOffersTest, TheReviveOfferWaitsForTheDoubleCoinsPlacementNotItsOwn) {
  Serve({"Revive"}, 20);
  FallOnce();
  Press(Revive);
  auto& offer = *ComponentAt<ReviveBtn>(Revive);
  EXPECT_TRUE(offer.IsDisabled());
  EXPECT_TRUE(Shown(NoInternet));
  Press(NoInternetClose);
  backend.RunSeconds(20);
  ASSERT_TRUE(Ads().IsReady("Revive"));
  EXPECT_TRUE(offer.IsDisabled());
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Ads are available and ready."), 0);
}

// A device the ads service does not run on: it never initialises and nothing is ever ready.
class UnsupportedAds : public Engine::AdsService {
 public:
  void Initialize(std::string_view /*gameId*/, bool /*testMode*/) override {}
  bool IsSupported() const override { return false; }
  bool IsInitialized() const override { return false; }
  bool IsReady(std::string_view /*placement*/) const override { return false; }
  void Show(std::string_view /*placement*/) override { ADD_FAILURE() << "nothing is shown on an unsupported device"; }
};

// A tap on either offer greys it and says why; with no service to wait for, both stay grey for
// the rest of the scene, and the run ends and pays as without ads.
TEST_F(AdsOffersTest, WithoutAnAdsServiceBothOffersStayGrey) {
  beforeScene = [this] { world.System<Engine::AdsSystem>().Install<UnsupportedAds>(); };
  FallOnce();
  Press(Revive);
  EXPECT_TRUE(Shown(NoInternet));
  Press(NoInternetClose);
  backend.RunSeconds(5);
  EXPECT_TRUE(ComponentAt<ReviveBtn>(Revive)->IsDisabled());

  Press(SecondChanceClose);
  ASSERT_TRUE(Shown(DoubleCoins));
  const int paid = CoinsManager::TotalCoins();
  Press(DoubleCoins);
  Press(NoInternetClose);
  backend.RunSeconds(5);
  auto& offer = *ComponentAt<AdsX2Button>(DoubleCoins);
  EXPECT_TRUE(offer.IsDisabled());
  EXPECT_FALSE(offer.IsPulsing());
  EXPECT_EQ(CoinsManager::TotalCoins(), paid);
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Ads are available and ready."), 0);
  Press(PostGamePlay);
}

}  // namespace
