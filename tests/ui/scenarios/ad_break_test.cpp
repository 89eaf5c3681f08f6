#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/screens/ad_break_screen.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;
using Engine::AdResult;

constexpr const char* Countdown = "AdBreak/Card/Count";
constexpr const char* Bar = "AdBreak/Card/Bar";
constexpr const char* Hint = "AdBreak/Card/Hint";

// What the ads service told its listeners of the ads that ended.
struct Endings : Engine::AdsListener {
  std::vector<std::string> heard;
  void OnAdReady(std::string_view /*placement*/) override {}
  void OnAdError(std::string_view /*message*/) override {}
  void OnAdStarted(std::string_view /*placement*/) override {}
  void OnAdFinished(std::string_view placement, AdResult result) override {
    static constexpr const char* names[] = {"failed", "skipped", "finished"};
    heard.push_back(std::string(placement) + " " + names[static_cast<int>(result)]);
  }
};

// The game as the app starts it, whose local ads play for three seconds on the screen; the
// interval ad's close shows after two.
class AdBreakTest : public Testing::ScreenFlowTest {
 protected:
  Endings endings;

  void SetUp() override {
    data.ads.localService = {.placements = {"rewardedVideo", "video", "Revive"},
                             .loadSeconds = 0.1,
                             .playSeconds = 3,
                             .unrewardedPlacements = {"video"},
                             .unrewardedCloseSeconds = 2};
    Launch();
    Ads().AddListener(endings);
    backend.RunSeconds(0.2);
  }
  void TearDown() override { Ads().RemoveListener(endings); }

  Engine::LocalAdsService& Ads() {
    return static_cast<Engine::LocalAdsService&>(world.System<Engine::AdsSystem>().Service());
  }
  // The ad shown, and its break opened in the next frame.
  void ShowAd(const char* placement) {
    Ads().Show(placement);
    backend.Step();
  }
};

struct CloseCase {
  const char* name;
  const char* placement;
  double closedAfter;
  const char* ending;
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.name; }

class AdBreakCloseTest : public AdBreakTest, public ::testing::WithParamInterface<CloseCase> {};

// Nothing ends the break but its close: before the countdown's end it is a skip, after it a finish.
TEST_P(AdBreakCloseTest, TheCloseEndsTheBreakAsSkippedOrFinishedByTheCountdown) {
  ShowAd(GetParam().placement);
  backend.RunSeconds(GetParam().closedAfter);
  ASSERT_TRUE(Shown(AdBreak));
  EXPECT_TRUE(endings.heard.empty());
  Press(AdBreakClose);
  EXPECT_EQ(endings.heard, (std::vector<std::string>{GetParam().ending}));
  EXPECT_FALSE(Shown(AdBreak));
  EXPECT_FALSE(Ads().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Closes, AdBreakCloseTest,
    ::testing::Values(CloseCase{"RewardedAtOnce", "rewardedVideo", 0, "rewardedVideo skipped"},
                      CloseCase{"RewardedJustBeforeTheEnd", "rewardedVideo", 2.95, "rewardedVideo skipped"},
                      CloseCase{"RewardedAtTheEnd", "Revive", 3, "Revive finished"},
                      CloseCase{"RewardedLongAfter", "rewardedVideo", 30, "rewardedVideo finished"},
                      CloseCase{"IntervalAsSoonAsItMay", "video", 2, "video skipped"},
                      CloseCase{"IntervalAtTheEnd", "video", 3, "video finished"}),
    [](const auto& info) { return std::string(info.param.name); });

// The break covers everything: a tap meant for the start screen's play lands on it. It counts the
// seconds down and fills its bar; the interval break keeps its close back for two seconds.
TEST_F(AdBreakTest, TheBreakCoversTheGameCountsDownAndHoldsTheIntervalsCloseBack) {
  ShowAd("video");
  const Engine::Vec2 play = Find(StartPlay)->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
  const Engine::Graphic* hit = world.System<Engine::UISystem>().HitTest(play);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Object().Name(), "Backdrop");
  backend.TapAt(play);
  backend.Step();
  EXPECT_EQ(Count("SessionStart"), 0);

  EXPECT_EQ(TextAt(Countdown), "3");
  EXPECT_FALSE(Shown(AdBreakClose));
  EXPECT_EQ(TextAt(Hint), "You can close this in 2.");
  backend.RunSeconds(1);
  EXPECT_EQ(TextAt(Countdown), "2");
  EXPECT_NEAR(ComponentAt<Engine::Image>(Bar)->FillAmount(), 1.0f / 3, 0.02f);
  backend.RunSeconds(0.9);
  EXPECT_FALSE(Shown(AdBreakClose));
  backend.RunSeconds(0.1);
  EXPECT_TRUE(Shown(AdBreakClose));
  backend.RunSeconds(1);
  EXPECT_EQ(TextAt(Countdown), Game::AdBreakScreen::DoneMark);
  EXPECT_TRUE(endings.heard.empty()) << "the break waits for its close";
}

// The card is kept between breaks: the next one reads as its own, not as the one closed before,
// and the close that was pressed takes the next break's taps.
TEST_F(AdBreakTest, AnIntervalBreakAfterACollectedRewardReadsAsItsOwn) {
  ShowAd("rewardedVideo");
  backend.RunSeconds(3);
  ASSERT_EQ(TextAt("AdBreak/ClosePlace/CloseButton/Icon"), Engine::Icons::Check);
  Press(AdBreakClose);
  ASSERT_FALSE(Shown(AdBreak));

  ShowAd("video");
  ASSERT_TRUE(Shown(AdBreak));
  EXPECT_EQ(TextAt("AdBreak/Card/Line"), "The game goes on after a short break");
  EXPECT_EQ(TextAt(Countdown), "3");
  EXPECT_EQ(TextAt(Hint), "You can close this in 2.");
  EXPECT_EQ(TextAt("AdBreak/ClosePlace/CloseButton/Icon"), Engine::Icons::Close);
  EXPECT_EQ(TextAt("AdBreak/ClosePlace/Caption"), "CLOSE");
  EXPECT_FALSE(Shown(AdBreakClose));
  EXPECT_NEAR(ComponentAt<Engine::Image>(Bar)->FillAmount(), 0.0f, 0.02f);
  backend.RunSeconds(3);
  Press(AdBreakClose);
  EXPECT_EQ(endings.heard, (std::vector<std::string>{"rewardedVideo finished", "video finished"}));
  EXPECT_FALSE(Shown(AdBreak));
}

// The interval ad is shown in the frame of a run's start, whose scene reload the break outlives.
TEST_F(AdBreakTest, ABreakShownAsARunStartsOutlivesTheReload) {
  Ads().Show("video");
  Play(StartPlay);
  EXPECT_EQ(Count("SessionStart"), 1);
  ASSERT_TRUE(Shown(AdBreak));
  backend.RunSeconds(3);
  Press(AdBreakClose);
  EXPECT_EQ(endings.heard, (std::vector<std::string>{"video finished"}));
  EXPECT_FALSE(Shown(AdBreak));
}

// A failing ad never reaches the screen: it fails by itself once it has "played".
TEST_F(AdBreakTest, AFailingAdShowsNoBreak) {
  Ads().ScriptResult(AdResult::Failed);
  ShowAd("rewardedVideo");
  EXPECT_FALSE(Shown(AdBreak));
  backend.RunSeconds(3);
  EXPECT_EQ(endings.heard, (std::vector<std::string>{"rewardedVideo failed"}));
}

}  // namespace
