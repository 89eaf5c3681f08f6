#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_manager.h"
#include "core/scenarios/road_scene_fixture.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/analytics/app_events_client.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/json.h"
#include "quests/argument_out_of_range.h"
#include "services/ads/ads_manager.h"

namespace {

using Engine::AdResult;

// Every ad the service started, by placement, as a listener hears them.
class StartedAds : public Engine::AdsListener {
 public:
  std::vector<std::string> started;

  void OnAdReady(std::string_view) override {}
  void OnAdError(std::string_view) override {}
  void OnAdStarted(std::string_view placement) override { started.emplace_back(placement); }
  void OnAdFinished(std::string_view, AdResult) override {}
};

// The real game scene with the local service, whose placements load in a second and play for
// half of one.
class AdsManagerTest : public Testing::RoadSceneTest {
 protected:
  Engine::LocalAdsService& ads = world.System<Engine::AdsSystem>().Install<Engine::LocalAdsService>(
      Engine::LocalAdsSettings{.placements = {"rewardedVideo", "video", "Revive"}, .loadSeconds = 1, .playSeconds = 0.5});
  StartedAds heard;

  AdsManagerTest() { ads.AddListener(heard); }
  ~AdsManagerTest() override { ads.RemoveListener(heard); }

  // A press of a play control: the start, and the reload at the end of its frame.
  void StartSession() {
    EventManager::Instance()->OnSessionStart();
    RunFrames(1);
  }
  // The ad kinds analytics heard attempted, in order.
  std::vector<std::string> Attempts() {
    std::vector<std::string> kinds;
    const Engine::AnalyticsOutbox* outbox = Engine::AppEventsClient::Instance(world).Outbox();
    for (const Engine::OutboxEvent& event : outbox->Oldest(outbox->Count())) {
      const Engine::Json::Value record = Engine::Json::Parse(event.line).value;
      if (*record.Find("event_name")->AsString() != "AdsWatchTry") continue;
      kinds.push_back(*record.Find("parameters")->Find("AdType")->AsString());
    }
    return kinds;
  }
  void WaitForAdsToLoad() { RunSeconds(1.1); }
  void WatchToTheEnd() { RunSeconds(0.6); }
};

// Counted from the launch across the reloads of every start: the fifth start attempts the ad even
// though none is ready yet, and the count starts again, so the tenth attempts the next one.
TEST_F(AdsManagerTest, EveryFifthSessionStartAttemptsTheIntervalAdShownOrNot) {
  StartScene();
  for (int start = 1; start <= 4; ++start) StartSession();
  EXPECT_TRUE(Attempts().empty());
  EXPECT_EQ(AdsManager::Instance()->AdsShowCounter(), 4);

  ASSERT_FALSE(ads.IsReady("video"));
  StartSession();
  EXPECT_EQ(Attempts(), (std::vector<std::string>{"Ad5"}));
  EXPECT_TRUE(heard.started.empty()) << "the fifth start found no ad ready";
  EXPECT_EQ(AdsManager::Instance()->AdsShowCounter(), 0);

  WaitForAdsToLoad();
  for (int start = 6; start <= 9; ++start) StartSession();
  EXPECT_EQ(Attempts().size(), 1u);
  StartSession();
  EXPECT_EQ(Attempts(), (std::vector<std::string>{"Ad5", "Ad5"}));
  EXPECT_EQ(heard.started, (std::vector<std::string>{"video"}));
}

// The hub lists the counter step once whatever the number of reloads, and the reloaded scenes'
// own managers removed themselves.
TEST_F(AdsManagerTest, ReloadsKeepOneManagerAndOneCounterStep) {
  StartScene();
  AdsManager* first = AdsManager::Instance();
  for (int start = 1; start <= 3; ++start) StartSession();
  EXPECT_EQ(AdsManager::Instance(), first);
  int managers = 0;
  for (const Engine::SceneObject* root : world.RootObjects())
    managers += root->Name() == "AdsManager" && !root->IsDestroying();
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(EventManager::Instance()->SessionStart.IsSubscribed(
      Engine::HandlerKey::Member(first, &AdsManager::ShowAds5)));
}

struct ShowCase {
  AdsTypes kind;
  std::string placement;
};

std::ostream& operator<<(std::ostream& out, const ShowCase& c) { return out << Name(c.kind); }

class TryShowAdsTest : public AdsManagerTest, public ::testing::WithParamInterface<ShowCase> {};

// A kind shows its own placement once it is ready; before that the attempt is reported all the same.
TEST_P(TryShowAdsTest, ShowsTheKindsPlacementWhenReadyAndReportsEveryAttempt) {
  StartScene();
  EXPECT_FALSE(AdsManager::TryShowAds(GetParam().kind));
  WaitForAdsToLoad();
  EXPECT_TRUE(AdsManager::TryShowAds(GetParam().kind));
  WatchToTheEnd();
  EXPECT_EQ(heard.started, (std::vector<std::string>{GetParam().placement}));
  const std::string name(Name(GetParam().kind));
  EXPECT_EQ(Attempts(), (std::vector<std::string>{name, name}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TryShowAdsTest,
                         ::testing::Values(ShowCase{AdsTypes::X2, "rewardedVideo"}, ShowCase{AdsTypes::Ad5, "video"},
                                           ShowCase{AdsTypes::Revive, "Revive"}),
                         [](const auto& info) { return std::string(Name(info.param.kind)); });

TEST_F(AdsManagerTest, AnUnknownKindIsAnArgumentErrorNamingIt) {
  StartScene();
  try {
    AdsManager::TryShowAds(static_cast<AdsTypes>(3));
    FAIL() << "no error";
  } catch (const Quests::ArgumentOutOfRange& error) {
    EXPECT_EQ(error.ParamName(), "adsTypes");
    EXPECT_EQ(error.ActualValue(), 3);
  }
}

// The service is started before the first frame with the ads file's settings.
TEST_F(AdsManagerTest, StartsTheServiceWithTheAdsFilesTestFlag) {
  data.ads.testMode = true;
  LoadScene();
  EXPECT_FALSE(ads.IsInitialized());
  RunFrames(1);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_TRUE(ads.IsTestMode());
}

}  // namespace
