/*
 * Plays runs in the game scene with taps of a chosen grade and checks what the score keeper makes
 * of them: points, streaks, popups, best score, coins and the records sent at a fall and at the
 * end. Each scenario sets the road and tolerance before StartRun, then makes one starting tap,
 * which scores nothing, before the graded ones. Counters come in two kinds: those of the current
 * road, which a revive clears, and those of the whole run, which it keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/storage/settings_store.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "score_scene_fixture.h"
#include "support/temp_dir.h"

namespace {

using Testing::ScoreSceneTest;
using Texts = std::vector<std::string>;

constexpr TapType G = TapType::Green;
constexpr TapType Y = TapType::Yellow;
constexpr TapType R = TapType::Red;

// With 1 point a tap, 2 more per step of the green streak and a cap of 3: the n-th green in a row
// scores 1 + 2 * min(n, 3).
TEST_F(ScoreSceneTest, EveryGradedTapScoresByTheStreakUpToTheCapAndShowsItsPopups) {
  UseEvenRoad();
  UseFixedTolerance();
  UseRules(1, 2, 3);
  data.scoring.rules.popupOffset = {0, 1, 0};
  data.scoring.rules.secondPopupOffset = {0, 2, 0};
  StartRun();

  Tap();
  EXPECT_EQ(Score().CurrentScoreWholeSession(), 0) << "the starting tap scores nothing";
  EXPECT_TRUE(NewPopups().empty());

  // The popup's multiplier is one more than the capped streak, so greens read 1X2, 1X3, 1X4 and
  // then stay at 1X4. A yellow or red scores the bare point and starts the streak over, which is
  // why the sixth tap is back at 3.
  const struct {
    TapType tap;
    int points;
    Texts popups;
  } taps[] = {
      {G, 3, {"1X2", "NICE"}}, {G, 5, {"1X3", "NICE"}}, {G, 7, {"1X4", "MAX"}}, {G, 7, {"1X4", "MAX"}},
      {Y, 1, {"OK"}},          {G, 3, {"1X2", "NICE"}}, {R, 1, {"OK"}},
  };
  int total = 0;
  bool isRight = true;  // the first corner after the start belongs to a right road
  for (const auto& t : taps) {
    // The reference points into the array, so subtracting its start gives the index of the tap.
    SCOPED_TRACE(testing::Message() << "tap " << (&t - taps));
    RunUntilTapsCount();
    const Engine::Vec3 at = AtHangover(t.tap == G ? Testing::GreenHangover
                                       : t.tap == Y ? Testing::YellowHangover
                                                    : Testing::RedHangover);
    // The runner is put exactly on the spot and tapped with no frame between, so the popup
    // positions below can be compared without a tolerance.
    SetRunnerPosition(at);
    Tap();
    total += t.points;
    EXPECT_EQ(Score().CurrentScoreWholeSession(), total);
    EXPECT_EQ(Score().CurrentRoadScore(), total);

    // Taking the popups also empties the fixture's list, so each round sees those of its own tap
    // alone.
    const auto popups = NewPopups();
    EXPECT_EQ(TextsOf(popups), t.popups);
    for (std::size_t i = 0; i < popups.size(); ++i) {
      EXPECT_EQ(popups[i].position, at + Engine::Vec3(0, i == 0 ? 1.0f : 2.0f, 0)) << "popup " << i;
      EXPECT_EQ(popups[i].yaw, isRight ? 90.0f : 0.0f) << "popup " << i;
    }
    // Every tap turns the corner, so the popups face right roads (yaw 90) and the other roads (yaw
    // 0) by turns.
    isRight = !isRight;
  }

  EXPECT_EQ(Score().GreenTapsWholeSession(), 5);
  EXPECT_EQ(Score().ImperfectTapsWholeSession(), 2);
  EXPECT_EQ(Score().GreenTapsCurrentRoad(), 5);
  EXPECT_EQ(Score().YellowTapsCurrentRoad(), 1);
  EXPECT_EQ(Score().RedTapsCurrentRoad(), 1);
  EXPECT_EQ(Score().GreenTapsMaxStreak(), 4);
  // The yellow and the red have a green between them, so the imperfect streak never gets past 1.
  EXPECT_EQ(Score().ImperfectTapMaxStreak(), 1);
  // The flag went up with the second green in a row; the third and fourth were hypermode taps.
  EXPECT_EQ(Score().HypermodeTapsCurrentRoad(), 2);
  EXPECT_EQ(Score().HypermodeTapMaxStreak(), 2);
  EXPECT_FALSE(Hyper().IsEnoughStreak()) << "the red cleared it";
  EXPECT_TRUE(log.Lines().empty());
}

// The streak is capped at 1 from the first green, so every green scores 1 + 2 * 1 = 3 and shows
// the text for a full streak. The flag needs a streak of the cap less one, which would be 0 here,
// and a cap this low leaves it down.
TEST_F(ScoreSceneTest, ACapBelowTwoNeverRaisesTheStreakFlagAndEveryGreenIsAtTheCap) {
  UseEvenRoad();
  UseFixedTolerance();
  UseRules(1, 2, 1);
  StartRun();
  int activations = 0;
  Hyper().HypermodeActivated.Subscribe(Engine::HandlerKey::Tagged(this, 1), [&] { ++activations; });
  Tap();
  for (int i = 0; i < 4; ++i) {
    TurnGraded(G);
    EXPECT_EQ(TextsOf(NewPopups()), (Texts{"1X2", "MAX"})) << "tap " << i;
  }
  EXPECT_EQ(Score().CurrentScoreWholeSession(), 4 * 3);
  EXPECT_FALSE(Hyper().IsEnoughStreak());
  EXPECT_EQ(Score().HypermodeTapsCurrentRoad(), 0);
  EXPECT_EQ(activations, 0);
}

TEST_F(ScoreSceneTest, TheBestScoreIsBeatenOnlyByMoreAndStoredAtEveryRaise) {
  Testing::TempDir folder;
  const std::string path = Engine::SettingsStore::PathIn(folder.Path());
  // The old best has to be in the store before StartRun, because the score keeper takes its
  // starting value from there.
  world.EmplaceAppState<Engine::SettingsStore>(path).SetInt(ScoreManager::BestScorePref, 2);
  UseEvenRoad();
  UseFixedTolerance();
  UseRules(1, 2, 3);
  StartRun();
  ASSERT_EQ(Score().BestScore(), 2);
  Tap();

  // One point a yellow tap: the second equals the best, the third passes it.
  const struct {
    int score;
    bool beaten;
    int stored;
  } after[] = {{1, false, 2}, {2, false, 2}, {3, true, 3}, {4, true, 4}};
  for (const auto& a : after) {
    SCOPED_TRACE(testing::Message() << "score " << a.score);
    TurnGraded(Y);
    ASSERT_EQ(Score().CurrentScoreWholeSession(), a.score);
    EXPECT_EQ(Score().IsBestScoreBeaten(), a.beaten);
    EXPECT_EQ(Score().BestScore(), a.stored);
    // A second store opened on the same path reads the file itself, which shows that the raise was
    // written at once and not just kept in memory.
    EXPECT_EQ(Engine::SettingsStore(path).GetInt(ScoreManager::BestScorePref), a.stored) << "as written to the file";
  }
}

TEST_F(ScoreSceneTest, TrafficLightsAreCountedFromTheRealTaps) {
  UseEvenRoad();
  UseFixedTolerance();
  StartRun();
  Tap();
  for (TapType t : {G, Y, R, G, Y, R}) TurnGraded(t);
  EXPECT_EQ(turns.Types(), (std::vector<TapType>{TapType::Initial, G, Y, R, G, Y, R}));
  EXPECT_EQ(Score().TrafficLightsCounter.Counted(), 2);
}

// A whole run: a dangeroad, a fall, a revive, a second fall and the end, with the records the
// session flow builds from the score keeper and the payout. 1 point a tap, 1 more per streak step,
// cap 3.
TEST_F(ScoreSceneTest, AReviveClearsTheCurrentRoadAndTheEndPaysTheWholeRunBeforeItIsReported) {
  UseEvenRoad();
  UseFixedTolerance();
  UseRules(1, 1, 3);
  StartRun();
  ListenForRecords();
  // The payout is checked as a difference, so the balance the run starts with does not matter.
  const int coinsBefore = CoinsManager::TotalCoins();

  Tap();
  // Cuts of 0.6, 1, 2 and 0.6 leave 0.8 of road: a dangeroad from the fourth cut on, which comes
  // after that tap was scored.
  TurnGraded(G);
  TurnGraded(Y);
  TurnGraded(R);
  // A hangover of 1 is past the 0.5 limit, so this counts as a second red, and it takes the large
  // cut that brings the road close to a dangeroad.
  TurnAt(1.0f);
  TurnGraded(Y);
  ASSERT_TRUE(Score().IsDangeroad());
  EXPECT_EQ(Score().DangeroadTapsCurrentSession(), 0);
  TurnGraded(G);
  TurnGraded(G);
  ASSERT_TRUE(Hyper().IsHypermodeActive()) << "two greens in a row reach the cap less one";
  ASSERT_TRUE(RunUntilDead(10));

  ASSERT_EQ(losses.size(), 1u);
  const EventArgs::PlayerLosingArgs& first = losses[0];
  EXPECT_FALSE(first.IsRevived());
  // In tap order: a first green 2, four imperfect taps 1 each, then greens of 2 and 3, which makes
  // 11.
  EXPECT_EQ(first.PlayerScoreCurrentRoad(), 2 + 1 + 1 + 1 + 1 + 2 + 3);
  EXPECT_EQ(first.ImperfectTapsMaxStreak(), 4);
  EXPECT_EQ(first.GreenTapsMaxStreak(), 2);
  EXPECT_TRUE(first.WasDangeroadCreated());
  EXPECT_EQ(first.DangeroadTaps(), 2);
  EXPECT_EQ(first.DangeroadTapsMaxStreak(), 2);
  // Hypermode came on with the last green before the fall, and no tap followed it, so none is
  // counted.
  EXPECT_EQ(first.HyperModeTaps(), 0);
  EXPECT_EQ(first.HyperModeTapsMaxStreak(), 0);
  EXPECT_TRUE(first.IsBestScoreBeaten());
  EXPECT_EQ(first.GreenTapsCurrentRoad(), 3);
  EXPECT_EQ(first.YellowTapsCurrentRoad(), 2);
  EXPECT_EQ(first.RedTapsCurrentRoad(), 2);
  EXPECT_EQ(first.TrafficLightCountCurrentRoad(), 1);
  EXPECT_FALSE(Hyper().IsHypermodeActive()) << "the fall ends hypermode";

  EventManager::Instance()->OnRevive();
  EXPECT_EQ(Score().CurrentRoadScore(), 0);
  EXPECT_EQ(Score().GreenTapsCurrentRoad() + Score().YellowTapsCurrentRoad() + Score().RedTapsCurrentRoad(), 0);
  EXPECT_FALSE(Score().IsDangeroad());
  EXPECT_EQ(Score().DangeroadTapsCurrentSession(), 0);
  EXPECT_EQ(Score().DangeroadTapStreak(), 0);
  EXPECT_EQ(Score().TrafficLightsCounter.Counted(), 0);
  // From here on the values belong to the whole run, and the revive must leave them as they were
  // at the fall.
  EXPECT_EQ(Score().CurrentScoreWholeSession(), 11);
  EXPECT_EQ(Score().BestScore(), 11);
  EXPECT_TRUE(Score().IsBestScoreBeaten());
  EXPECT_EQ(Score().GreenTapsWholeSession(), 3);
  EXPECT_EQ(Score().ImperfectTapsWholeSession(), 4);
  EXPECT_EQ(Score().GreenTapsMaxStreak(), 2);
  EXPECT_EQ(Score().ImperfectTapMaxStreak(), 4);

  // The streak starts again from nothing: the first green after the revive scores as a first.
  Tap();
  for (int i = 0; i < 4; ++i) TurnGraded(G);
  ASSERT_TRUE(RunUntilDead(10));
  ASSERT_EQ(losses.size(), 2u);
  const EventArgs::PlayerLosingArgs& second = losses[1];
  EXPECT_TRUE(second.IsRevived());
  // Greens at streaks 1, 2, 3 and 3 again under the cap: 13 points, without the 11 from before the
  // revive.
  EXPECT_EQ(second.PlayerScoreCurrentRoad(), 2 + 3 + 4 + 4);
  EXPECT_EQ(second.GreenTapsCurrentRoad(), 4);
  EXPECT_EQ(second.YellowTapsCurrentRoad() + second.RedTapsCurrentRoad(), 0);
  EXPECT_EQ(second.GreenTapsMaxStreak(), 4);
  EXPECT_EQ(second.ImperfectTapsMaxStreak(), 4) << "max streaks are the whole run's";
  EXPECT_FALSE(second.WasDangeroadCreated());
  EXPECT_EQ(second.DangeroadTaps(), 0);
  // The second green switches hypermode on, so only the third and fourth are taps made in it.
  EXPECT_EQ(second.HyperModeTaps(), 2);
  EXPECT_EQ(second.HyperModeTapsMaxStreak(), 2);
  EXPECT_EQ(second.TrafficLightCountCurrentRoad(), 0);

  GameManager::EndSession();
  ASSERT_EQ(ends.size(), 1u);
  // The end record adds both roads together, and so do the taps: 3 + 4 greens, and 4 imperfect
  // ones, all from the first road.
  EXPECT_EQ(ends[0].Score(), 11 + 13);
  EXPECT_EQ(ends[0].GreenTaps(), 7);
  EXPECT_EQ(ends[0].ImperfectTaps(), 4);
  // One coin is paid per point. The listener noted the balance while SessionEnded was being sent,
  // so a payout made after it would show here as a missing 24.
  EXPECT_EQ(coinsWhenEnded[0], coinsBefore + 24) << "paid out on SessionEnd, before SessionEnded";
  EXPECT_EQ(CoinsManager::TotalCoins(), coinsBefore + 24) << "paid once";
}

}  // namespace
