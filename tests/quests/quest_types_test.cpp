/*
 * Pins down, type by type, which hub events a quest listens to, what it adds to its progress and
 * when it completes. The tests walk tables of cases: each row builds a quest as new or restored,
 * raises falls, run starts or purchases through the hub, then compares progress, completion and
 * the number of handlers still registered. That handler count ties the tests together, because a
 * quest must hold its handlers while active and give them back when it completes, unsubscribes or
 * is destroyed. The last test runs without the fixture and covers a quest built where no hub
 * exists.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quests/quest.h"
#include "quests/quest_type.h"
#include "quest_fixture.h"

namespace {

using Quests::QuestType;
using Testing::FallOf;
using Testing::FallRecord;
using Testing::Happening;
using Testing::Purchase;
using Testing::RunStart;

class QuestTypesTest : public Testing::QuestTest {};

TEST_F(QuestTypesTest, EachTypeRegistersExactlyTheHandlersOfItsRowAndRemovesExactlyThose) {
  struct Case {
    QuestType type;
    // The counts are for a single quest. {1, 1, 0} is a quest that hears falls and run starts, as
    // the types that start over with each run do; {1, 0, 0} is one that hears falls alone.
    Handlers handlers;  // PlayerLosing, SessionStart, SkinPurchase
  };
  const Case cases[] = {
      {QuestType::GetNPoints, {1, 1, 0}},
      {QuestType::GetNPointsGlobal, {1, 0, 0}},
      {QuestType::CompleteNTaps, {1, 1, 0}},
      {QuestType::CompleteNTapsGlobal, {1, 0, 0}},
      {QuestType::CompleteNGreenTapsGlobal, {1, 0, 0}},
      {QuestType::CompleteNGreenTapsInARow, {1, 1, 0}},
      {QuestType::CompleteNTapsHypermode, {1, 1, 0}},
      {QuestType::CompleteNTapsHypermodeGlobal, {1, 0, 0}},
      {QuestType::CompleteNTapsHypermodeInARow, {1, 1, 0}},
      {QuestType::CompleteNTapsDangeroad, {1, 1, 0}},
      {QuestType::CompleteNTapsDangeroadGlobal, {1, 0, 0}},
      {QuestType::CompleteNTapsDangeroadInARow, {1, 1, 0}},
      {QuestType::CollapseRoadNTimes, {1, 1, 0}},
      {QuestType::CollapseRoadNTimesGlobal, {1, 0, 0}},
      {QuestType::CollapseRoadNTimesInARow, {1, 1, 0}},
      {QuestType::PlayNTimesGlobal, {0, 1, 0}},
      {QuestType::FallNTimesGlobal, {1, 0, 0}},
      {QuestType::CreateNDangeroadsGlobal, {1, 0, 0}},
      {QuestType::BeatBestScore, {1, 0, 0}},
      {QuestType::UnblockSkin, {0, 0, 1}},
      {QuestType::CompleteNGreenTaps, {1, 1, 0}},
      {QuestType::CompleteNYellowTaps, {1, 1, 0}},
      {QuestType::CompleteNRedTaps, {1, 1, 0}},
      {QuestType::CompleteNTrafficLightsGlobal, {1, 0, 0}},
  };
  // Guards the table against a row lost in an edit, which the loop would pass over without a word.
  ASSERT_EQ(std::size(cases), 24u);
  for (const Case& c : cases) {
    SCOPED_TRACE(Quests::Name(c.type));
    // Two quests of the type are alive at once below, so a row of {1, 1, 0} must show up as {2, 2,
    // 0}, four handlers in all.
    const Handlers twice{2 * c.handlers.playerLosing, 2 * c.handlers.sessionStart, 2 * c.handlers.skinPurchase};

    // Both quests stay alive through the checks that follow. With just one, an Unsubscribe that
    // cleared the whole event would look the same as one that removed its own handlers.
    auto fresh = New(c.type, 1000);
    auto restored = Restored(c.type, 1000, 3);
    EXPECT_EQ(QuestEventHandlers(), twice) << "a new and a restored active quest both register their row";
    // The check before this one looks at the three quest events; comparing the total as well
    // catches a handler registered anywhere else that AllHandlers counts.
    EXPECT_EQ(AllHandlers(), 2 * (c.handlers.playerLosing + c.handlers.sessionStart + c.handlers.skinPurchase))
        << "and nothing else";

    // The restored quest must still be registered at this point: the row's counts are what remains
    // after 2 - 1 for each handler.
    fresh->Unsubscribe();
    EXPECT_EQ(QuestEventHandlers(), c.handlers) << "one quest's Unsubscribe leaves the other's handlers";
    restored->Unsubscribe();
    EXPECT_EQ(AllHandlers(), 0);

    // The last argument restores the quest as already completed. Its progress of 3 is far below
    // the goal of 1000, so it is that flag, not the numbers, that keeps it from registering.
    auto completed = Restored(c.type, 1000, 3, true);
    EXPECT_EQ(AllHandlers(), 0) << "a quest restored completed registers nothing";

    {
      // No Unsubscribe call here: the end of the block destroys the quest, and the destruction
      // alone has to release the handlers.
      auto dropped = New(c.type, 1000);
    }
    EXPECT_EQ(AllHandlers(), 0) << "a quest that goes away takes its handlers with it";
  }
  // Checked once after all the rows, so a message logged by any type on the way fails the test.
  EXPECT_TRUE(log.Lines().empty());
}

// Two falls of one revived run, then the next run's start, then a purchase. Every count of a
// record differs from the others, so the progress shows which one a type reads; the second fall's
// streaks are shorter than the first's, which tells a streak (taken) from a count (added).
TEST_F(QuestTypesTest, EachTypeTakesItsStepFromItsFieldWithinARunOrAcrossRuns) {
  // Worked sums for this fall: all taps are 29 + 31 + 37 = 97, and yellow with red is 31 + 37 =
  // 68. bestScoreBeaten is not set in either record, which is why BeatBestScore stays at 0
  // throughout.
  const FallRecord first{.score = 101, .imperfectMaxStreak = 7, .greenMaxStreak = 11, .dangeroadCreated = true,
                         .dangeroadTaps = 13, .dangeroadMaxStreak = 17, .hypermodeTaps = 19,
                         .hypermodeMaxStreak = 23, .green = 29, .yellow = 31, .red = 37, .trafficLights = 41};
  // A fall after a revive still counts towards the same run: GetNPoints goes from 101 to 101 + 200
  // = 301. The green streak is replaced instead, from 11 to 3, even though the new one is shorter.
  // No dangeroad is created here, so CreateNDangeroadsGlobal stays at 1.
  const FallRecord second{.isRevived = true, .score = 200, .imperfectMaxStreak = 2, .greenMaxStreak = 3,
                          .dangeroadTaps = 5, .dangeroadMaxStreak = 6, .hypermodeTaps = 8,
                          .hypermodeMaxStreak = 9, .green = 50, .yellow = 60, .red = 70, .trafficLights = 80};
  struct Case {
    QuestType type;
    // Progress read after each of the four events, in the order they are raised. The events build
    // on one another, so a wrong value in one column usually carries into the next.
    std::int32_t afterFirstFall, afterSecondFall, afterNextRunStart, afterPurchase;
  };
  const Case cases[] = {
      {QuestType::GetNPoints, 101, 301, 0, 0},
      {QuestType::GetNPointsGlobal, 101, 301, 301, 301},
      {QuestType::CompleteNTaps, 97, 277, 0, 0},  // green + yellow + red
      {QuestType::CompleteNTapsGlobal, 97, 277, 277, 277},
      {QuestType::CompleteNGreenTapsGlobal, 29, 79, 79, 79},
      {QuestType::CompleteNGreenTapsInARow, 11, 3, 0, 0},
      {QuestType::CompleteNTapsHypermode, 19, 27, 0, 0},
      {QuestType::CompleteNTapsHypermodeGlobal, 19, 27, 27, 27},
      {QuestType::CompleteNTapsHypermodeInARow, 23, 9, 0, 0},
      {QuestType::CompleteNTapsDangeroad, 13, 18, 0, 0},
      {QuestType::CompleteNTapsDangeroadGlobal, 13, 18, 18, 18},
      {QuestType::CompleteNTapsDangeroadInARow, 17, 6, 0, 0},
      {QuestType::CollapseRoadNTimes, 68, 198, 0, 0},  // yellow + red
      {QuestType::CollapseRoadNTimesGlobal, 68, 198, 198, 198},
      {QuestType::CollapseRoadNTimesInARow, 7, 2, 0, 0},
      {QuestType::PlayNTimesGlobal, 0, 0, 1, 1},
      {QuestType::FallNTimesGlobal, 1, 2, 2, 2},
      {QuestType::CreateNDangeroadsGlobal, 1, 1, 1, 1},
      {QuestType::BeatBestScore, 0, 0, 0, 0},
      {QuestType::UnblockSkin, 0, 0, 0, 1},
      {QuestType::CompleteNGreenTaps, 29, 79, 0, 0},
      {QuestType::CompleteNYellowTaps, 31, 91, 0, 0},
      {QuestType::CompleteNRedTaps, 37, 107, 0, 0},
      {QuestType::CompleteNTrafficLightsGlobal, 41, 121, 121, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Quests::Name(c.type));
    // The goal is far beyond any sum in the table. A quest that completed midway would drop its
    // handlers, and the later columns would then show a frozen value.
    auto quest = New(c.type, 1'000'000);
    Raise(FallOf(first));
    EXPECT_EQ(quest->CurrentProgress(), c.afterFirstFall);
    Raise(FallOf(second));
    EXPECT_EQ(quest->CurrentProgress(), c.afterSecondFall);
    // Separates the two families: per-run types fall back to 0, the Global ones keep their sum,
    // and PlayNTimesGlobal takes its one step here.
    Raise(RunStart);
    EXPECT_EQ(quest->CurrentProgress(), c.afterNextRunStart);
    // Moves UnblockSkin alone; in each other row the last two columns are equal.
    Raise(Purchase);
    EXPECT_EQ(quest->CurrentProgress(), c.afterPurchase);
    EXPECT_FALSE(quest->IsCompleted());
  }
}

TEST_F(QuestTypesTest, CompletesWhenTheProgressReachesOrPassesTheGoalAndThenHearsNothing) {
  struct Step {
    Happening happening;
    std::int32_t progress;
    bool completed;
  };
  struct Case {
    QuestType type;
    std::int32_t goal;
    std::vector<Step> steps;
  };
  // Progress is not cut off at the goal: a fall of 25 against a goal of 10 leaves 25. Steps after
  // completion must change nothing, not even the run start that would otherwise reset a per-run
  // quest, as the streak row shows by staying at 10.
  const Case cases[] = {
      {QuestType::GetNPoints, 10, {{FallOf({.score = 9}), 9, false}, {FallOf({.score = 1}), 10, true}}},
      {QuestType::GetNPointsGlobal,
       10,
       {{FallOf({.score = 25}), 25, true}, {FallOf({.score = 5}), 25, true}, {RunStart, 25, true}}},
      {QuestType::CompleteNGreenTapsInARow,
       10,
       {{FallOf({.greenMaxStreak = 7}), 7, false}, {RunStart, 0, false}, {FallOf({.greenMaxStreak = 10}), 10, true},
        {RunStart, 10, true}}},
      {QuestType::CollapseRoadNTimes, 5, {{FallOf({.yellow = 2, .red = 4}), 6, true}, {RunStart, 6, true}}},
      {QuestType::PlayNTimesGlobal, 2, {{RunStart, 1, false}, {RunStart, 2, true}, {RunStart, 2, true}}},
      {QuestType::FallNTimesGlobal, 2, {{FallOf({}), 1, false}, {FallOf({}), 2, true}, {FallOf({}), 2, true}}},
      {QuestType::UnblockSkin, 1, {{Purchase, 1, true}, {Purchase, 1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Quests::Name(c.type));
    // The quest is built at try 4 and completes at try 6. Both ends count, so the attempts are 6 -
    // 4 + 1 = 3.
    SetTry(4);
    auto quest = New(c.type, c.goal);
    SetTry(6);
    for (const Step& step : c.steps) {
      Raise(step.happening);
      EXPECT_EQ(quest->CurrentProgress(), step.progress);
      // Stops the test at the first wrong step, since the steps after it depend on whether the
      // quest is still listening.
      ASSERT_EQ(quest->IsCompleted(), step.completed);
    }
    EXPECT_EQ(AllHandlers(), 0) << "a completed quest has let go of the hub";
    EXPECT_EQ(quest->CompletionTryNumber(), 6);
    EXPECT_EQ(quest->CompletionAttempts(), 3);
    EXPECT_FALSE(quest->IsClaimed());
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QuestTypesTest, AGoalOfZeroOrLessCompletesAtTheFirstEventEvenOneThatAddsNothing) {
  struct Case {
    QuestType type;
    std::int32_t goal;
    Happening first;
    std::int32_t progress;
  };
  // FallOf({}) is a fall with nothing set, so the first four rows complete with progress 0. The
  // last three types count the event itself and therefore end at 1.
  const Case cases[] = {
      {QuestType::GetNPoints, 0, FallOf({}), 0},
      {QuestType::CompleteNTapsGlobal, -3, FallOf({}), 0},
      {QuestType::CompleteNGreenTapsInARow, 0, FallOf({}), 0},
      {QuestType::CreateNDangeroadsGlobal, 0, FallOf({}), 0},
      {QuestType::FallNTimesGlobal, 0, FallOf({}), 1},
      {QuestType::PlayNTimesGlobal, 0, RunStart, 1},
      {QuestType::UnblockSkin, -1, Purchase, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Quests::Name(c.type));
    auto quest = New(c.type, c.goal);
    EXPECT_FALSE(quest->IsCompleted()) << "building a quest judges nothing";
    Raise(c.first);
    EXPECT_TRUE(quest->IsCompleted());
    EXPECT_EQ(quest->CurrentProgress(), c.progress);
  }

  // Dropping a per-run quest's progress at a run start is no event the goal is judged on.
  auto perRun = New(QuestType::GetNPoints, 0);
  Raise(RunStart);
  EXPECT_FALSE(perRun->IsCompleted());
}

// Only a run that beats the best score counts, and one such run completes the quest whatever its
// goal: progress and goal do not decide it.
TEST_F(QuestTypesTest, BeatBestScoreCompletesAtTheFirstRunThatBeatsTheBestScoreWhateverTheGoal) {
  struct Case {
    const char* what;
    std::int32_t goal, savedProgress;
    bool beaten;
    std::int32_t progress;
    bool completed;
  };
  // The rows with a saved progress of 5 against a goal of 3 show the difference from the other
  // types: a fall that beats nothing leaves the quest open although the goal is passed, and a
  // beaten best score still adds its 1, giving 6.
  const Case cases[] = {
      {"goal 3, beaten", 3, 0, true, 1, true},
      {"goal 3, not beaten", 3, 0, false, 0, false},
      {"goal 0, not beaten", 0, 0, false, 0, false},
      {"progress past the goal, not beaten", 3, 5, false, 5, false},
      {"progress past the goal, beaten", 3, 5, true, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto quest = Restored(QuestType::BeatBestScore, c.goal, c.savedProgress);
    Raise(FallOf({.score = 50, .bestScoreBeaten = c.beaten}));
    EXPECT_EQ(quest->CurrentProgress(), c.progress);
    EXPECT_EQ(quest->IsCompleted(), c.completed);
    // While open, the quest holds its single fall handler; once completed it holds none.
    EXPECT_EQ(AllHandlers(), c.completed ? 0 : 1);
  }
}

TEST_F(QuestTypesTest, CreateNDangeroadsGlobalJudgesTheGoalAtEveryFallAlsoWithoutADangeroad) {
  struct Case {
    std::int32_t savedProgress;
    bool dangeroad;
    std::int32_t progress;
    bool completed;
  };
  // The goal is 4 in each row. A fall without a dangeroad adds nothing but still compares progress
  // with the goal, so a quest saved at 4 completes while one saved at 3 stays open.
  const Case cases[] = {
      {4, false, 4, true},  // restored at its goal: the next fall completes it
      {4, true, 5, true},
      {3, false, 3, false},
      {3, true, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved " << c.savedProgress << ", dangeroad " << c.dangeroad);
    auto quest = Restored(QuestType::CreateNDangeroadsGlobal, 4, c.savedProgress);
    Raise(FallOf({.dangeroadCreated = c.dangeroad}));
    EXPECT_EQ(quest->CurrentProgress(), c.progress);
    EXPECT_EQ(quest->IsCompleted(), c.completed);
  }
}

// Restoring does not count as a run start: the next fall adds to the saved value, 40 + 5 = 45, and
// the reset waits for the run start event.
TEST_F(QuestTypesTest, ARestoredPerRunQuestKeepsItsSavedProgressUntilTheNextRunStarts) {
  auto quest = Restored(QuestType::CompleteNTaps, 100, 40);
  Raise(FallOf({.green = 5}));
  EXPECT_EQ(quest->CurrentProgress(), 45);
  Raise(RunStart);
  EXPECT_EQ(quest->CurrentProgress(), 0);
}

// The hub is made by the first scene load; a quest built before it, or without it, cannot measure.
TEST(QuestWithoutHubTest, SaysSoAndNeverCallsAHubThatIsNotThere) {
  Engine::LogCapture log;
  Engine::World world;
  {
    // The quest lives in an inner block so that it is destroyed while the log is still capturing;
    // the count after the block then covers its destruction too.
    auto quest = Quests::QuestFactory::Create({.QuestType = QuestType::GetNPoints, .Goal = 3, .Reward = 10});
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{"GetNPoints found no EventManager: its progress is not measured"});
  }
  EXPECT_EQ(log.Lines().size(), 1u) << "going away without a hub is quiet";
}

}  // namespace
