/*
 * Plays a run worth 10 points, which its end pays out as coins, and then watches an ad to a chosen
 * result to see whether the score is paid again. Only the placement "rewardedVideo" watched to the
 * end pays. The second test reloads the scene under the same ads service and checks who still
 * listens and whose score is paid.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "ended_run_ads_fixture.h"

namespace {

using Engine::AdResult;

using DoubleCoinsAdTest = Testing::EndedRunAdsTest;

struct AdCase {
  const char* placement;
  AdResult result;
  int paidAgain;
};
std::ostream& operator<<(std::ostream& out, const AdCase& c) {
  // Indexed by the enum's value, so the words have to stand in the order of AdResult.
  constexpr const char* results[] = {"failed", "skipped", "finished"};
  return out << c.placement << " " << results[static_cast<int>(c.result)];
}

class DoubleCoinsAdCaseTest : public DoubleCoinsAdTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(DoubleCoinsAdCaseTest, OnlyAFinishedDoubleCoinsAdPaysTheRunsScoreASecondTime) {
  // Read before the run, so the 10 coins of the payout and the 10 of the ad can be told apart.
  const int coinsBefore = CoinsManager::TotalCoins();
  PlayAndEndARun();
  ASSERT_EQ(CoinsManager::TotalCoins(), coinsBefore + 10);

  WatchAd(GetParam().placement, GetParam().result);
  EXPECT_EQ(CoinsManager::TotalCoins(), coinsBefore + 10 + GetParam().paidAgain);
}

// The last two rows finish their ads under other placements: a finished ad alone is not enough to
// be paid.
INSTANTIATE_TEST_SUITE_P(Results, DoubleCoinsAdCaseTest,
                         ::testing::Values(AdCase{"rewardedVideo", AdResult::Finished, 10},
                                           AdCase{"rewardedVideo", AdResult::Skipped, 0},
                                           AdCase{"rewardedVideo", AdResult::Failed, 0},
                                           AdCase{"Revive", AdResult::Finished, 0},
                                           AdCase{"video", AdResult::Finished, 0}));

// The service outlives the scene: the old manager must leave it, or a later ad would pay the
// last run's score out of a destroyed manager.
TEST_F(DoubleCoinsAdTest, AfterTheReloadAnAdPaysTheNewRunsScoreOnly) {
  PlayAndEndARun();
  EventManager::Instance()->OnSessionStart();
  // The reload needs a frame to take place; only then is the manager that Score() finds the new
  // one.
  world.Frame(Testing::FrameTime);
  ASSERT_EQ(Score().CurrentScoreWholeSession(), 0) << "a new manager for the new run";
  // The two analytics managers live as long as the app and listen throughout.
  EXPECT_EQ(ads.ListenerCount(), 3) << "only the new manager and the analytics managers listen";

  Tap();
  TurnGraded(TapType::Yellow);
  // The new run has one yellow tap of 5 points and has not ended, so the 5 coins can only come
  // from the ad. The old run's 10 must not appear.
  const int coinsBefore = CoinsManager::TotalCoins();
  WatchAd("rewardedVideo", AdResult::Finished);
  EXPECT_EQ(CoinsManager::TotalCoins(), coinsBefore + 5);
}

}  // namespace
