#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/analytics/app_events_client.h"
#include "platform/analytics/product_analytics_client.h"
#include "platform/storage/json.h"
#include "scoring/coins_manager.h"
#include "scoring/scenarios/ended_run_ads_fixture.h"
#include "services/analytics/amplitude_manager.h"
#include "services/analytics/analytics_settings.h"
#include "services/analytics/fb_manager.h"
#include "support/world_fixture.h"

namespace {

using Engine::AdResult;
using Engine::Json::Value;
using Properties = std::vector<std::pair<std::string, Value>>;

std::vector<Value> Records(const Engine::AnalyticsOutbox* outbox) {
  std::vector<Value> records;
  if (!outbox) return records;
  for (const Engine::OutboxEvent& event : outbox->Oldest(outbox->Count()))
    records.push_back(Engine::Json::Parse(event.line).value);
  return records;
}

// The properties of every record named so, in the order they were sent.
std::vector<Properties> Named(const Engine::AnalyticsOutbox* outbox, const char* nameField, const char* name,
                              const char* propertiesField) {
  std::vector<Properties> found;
  for (const Value& record : Records(outbox)) {
    if (*record.Find(nameField)->AsString() != name) continue;
    Properties properties;
    if (const Value* object = record.Find(propertiesField))
      for (const auto& member : *object->AsObject()) properties.emplace_back(member.key, member.value);
    found.push_back(std::move(properties));
  }
  return found;
}

// The real game scene, with a run of two yellow taps of 5 points each that has just ended, and the
// local ads service.
class AnalyticsSceneTest : public Testing::EndedRunAdsTest {
 protected:
  Engine::ProductAnalyticsClient& Product() { return Engine::ProductAnalyticsClient::Instance(world); }
  std::vector<Properties> ProductEvents(const char* name) {
    return Named(Product().Outbox(), "event_type", name, "event_properties");
  }
  std::vector<Properties> AppEvents(const char* name) {
    return Named(Engine::AppEventsClient::Instance(world).Outbox(), "event_name", name, "parameters");
  }
};

// The run's score is the one number under both names, and the coins already hold the payout.
TEST_F(AnalyticsSceneTest, TryResultReportsTheRunWithItsScoreTwiceAndTheCoinsAfterThePayout) {
  PlayAndEndARun();
  const std::vector<Properties> tries = ProductEvents("TryResult");
  ASSERT_EQ(tries.size(), 1u);
  EXPECT_EQ(tries[0], (Properties{{"try_number", GameManager::LastStartedTryNumber()},
                                  {"scores_get ", 10},
                                  {"coins_get", 10},
                                  {"session_id", Product().SessionId()},
                                  {"best_scores", Score().BestScore()},
                                  {"coins_balance", CoinsManager::TotalCoins()},
                                  {"perfect_taps", 0},
                                  {"total_taps", 2}}));
  EXPECT_GE(CoinsManager::TotalCoins(), 10);
}

struct AdCase {
  const char* placement;
  AdResult result;
  const char* adType;
  int success;
  bool reportsScore;  // "current_scores" is the run's score, else 0
  const char* kind;   // the app event's "AdType"
};
std::ostream& operator<<(std::ostream& out, const AdCase& c) {
  constexpr const char* results[] = {"failed", "skipped", "finished"};
  return out << c.placement << " " << results[static_cast<int>(c.result)];
}

class AdResultTest : public AnalyticsSceneTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdResultTest, EveryEndedAdIsReportedToBothServices) {
  const AdCase& c = GetParam();
  PlayAndEndARun();
  // Analytics listens to the ads service from the first scene on, before each scene's score
  // keeper, so it reports the balance as it was before a double-coins payout.
  const int coinsBefore = CoinsManager::TotalCoins();
  WatchAd(c.placement, c.result);

  const std::vector<Properties> watched = ProductEvents("WatchAdvertisement");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0], (Properties{{"ad_type", c.adType},
                                    {"session_id", Product().SessionId()},
                                    {"current_scores", c.reportsScore ? 10 : 0},
                                    {"success ", c.success},
                                    {"best_scores", Score().BestScore()},
                                    {"coins_balance", coinsBefore},
                                    {"total_tries", GameManager::LastStartedTryNumber()}}));
  EXPECT_EQ(AppEvents("AdsSuccessWatch"), (std::vector<Properties>{{{"AdType", c.kind}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Results, AdResultTest,
    ::testing::Values(AdCase{"rewardedVideo", AdResult::Skipped, "x2", 0, true, "X2"},
                      AdCase{"rewardedVideo", AdResult::Finished, "x2", 1, true, "X2"},
                      AdCase{"Revive", AdResult::Finished, "revive", 1, false, "Revive"},
                      AdCase{"video", AdResult::Failed, "ad5", 0, false, "Ad5"}));

// The copies a reload brings remove themselves: every event is still reported once, and the
// managers the first load made go on hearing the hub.
TEST_F(AnalyticsSceneTest, ReloadedScenesKeepOneManagerOfEachThatReportsOnce) {
  PlayAndEndARun();
  LoadScene();
  RunFrames(1);
  EventManager::Instance()->OnSessionStart();
  EventManager::Instance()->OnSessionEnd(EventArgs::SessionEndedArgs(3, 1, 0));
  FBManager::LogAdsStart(AdsTypes::Revive);

  EXPECT_EQ(ProductEvents("TryResult").size(), 2u);
  EXPECT_EQ(ProductEvents("StartSessionParams").size(), 0u) << "the app had started before this scene";
  EXPECT_EQ(AppEvents(FBManager::LevelAchievedEvent.data()).size(), 1u);
  EXPECT_EQ(AppEvents(Engine::AppEventsClient::ActivateAppEvent.data()).size(), 1u);
  EXPECT_EQ(AppEvents("AdsWatchTry"), (std::vector<Properties>{{{"AdType", "Revive"}}}));
}

// With sending switched off the client is never initialised, one warning says so, and events
// handed to it go nowhere.
TEST(AmplitudeManagerSendData, OffLeavesTheClientUninitialisedWithOneWarning) {
  Engine::LogCapture log;
  Engine::World world;
  Services::AnalyticsSettings settings;
  settings.sendData = false;
  world.EmplaceAppState<Services::AnalyticsSettings>(settings);
  auto& hub = world.CreateObject("EventManager").AddComponent<EventManager>();
  world.CreateObject("AmplitudeManager").AddComponent<AmplitudeManager>();
  hub.OnApplicationStarted();
  hub.OnSessionEnd(EventArgs::SessionEndedArgs(1, 1, 0));

  auto& client = Engine::ProductAnalyticsClient::Instance(world);
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_EQ(client.Outbox(), nullptr);
  EXPECT_EQ(client.SessionId(), Engine::ProductAnalyticsClient::NoSession);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
            std::vector<std::string>{"Analytics data sending is switched off: sendData = false"});
}

}  // namespace
