/*
 * Checks how quests are picked and how their goals and rewards are worked out. The arithmetic
 * tests call the rounding, offset, goal and reward code directly, seeding the engine's random
 * generator before comparing sets of drawn values. The selector tests build slot data, pass it to
 * a selector with flags for used quests and a shared array of cycle ids, then compare texts, ids,
 * flags and log lines. RecreateCurrentQuest draws for the slot's present position and
 * CreateNextQuest moves on first, so call order decides the expected cycles.
 */
#include "quests/data/quest_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "quests/data/quest_data.h"
#include "quests/saving/quests_save_data.h"
#include "quest_fixture.h"
#include "slot_data_fixture.h"

namespace Testing {
namespace {

using Engine::LogLevel;
using Quests::Data::QuestSelector;
using Quests::Data::RandomGoalOffset;
using Quests::Data::RoundHalfToEven;
using Quests::Saving::SlotQuestsIdsSaveData;
using D = QuestDataDifficulty;

// Rounding halves away from zero would turn 2.5 into 3 and -2.5 into -3; here they become 2 and
// -2. The 2.49 and 2.51 rows show that values beside a half still go to the nearest integer.
TEST(QuestGoalTest, RoundsHalvesToTheEvenNeighbour) {
  const std::vector<std::pair<float, int>> cases = {
      {0.5f, 0},  {1.5f, 2},  {2.5f, 2},   {-0.5f, 0},   {-1.5f, -2},
      {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {3.0f, 3}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

TEST(QuestGoalTest, GoalsGrowPerCycleUpToTheCapThenSpreadAroundIt) {
  const QuestData data = Template("t", QuestType::CompleteNTaps, 10, 5, 30);
  for (const auto& [cycle, goal] : std::vector<std::pair<int, int>>{{0, 10}, {1, 15}, {2, 20}, {3, 25}})
    EXPECT_EQ(data.GoalFor(cycle), goal) << cycle;
  Engine::Random::Seed(7);
  std::set<int> goals;
  // Cycle 4 is the first to reach the cap, as 10 + 4 * 5 = 30, so cycles 4 to 6 share one set of
  // goals: 30 plus an offset from -2 to 2.
  for (int i = 0; i < 2000; ++i) goals.insert(data.GoalFor(4 + i % 3));
  EXPECT_EQ(goals, (std::set<int>{28, 29, 30, 31, 32}));
}

// The step between offsets depends on the increment: 18 spreads 9 either way in ones, while 20
// spreads 15 either way in fives. An increment of 1 still moves the goal by one, and 0 leaves it
// at the cap.
TEST(QuestGoalTest, TheSpreadAtTheCapFollowsTheIncrement) {
  struct Case {
    int increment;
    std::set<int> offsets;
  };
  // Increments whose spread ends on whole numbers, so every offset in a set is reached often.
  const std::vector<Case> cases = {
      {40, {-30, -25, -20, -15, -10, -5, 0, 5, 10, 15, 20, 25, 30}},
      {20, {-15, -10, -5, 0, 5, 10, 15}},
      {18, {-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {4, {-2, -1, 0, 1, 2}},
      {2, {-1, 0, 1}},
      {1, {-1, 0, 1}},
      {0, {0}},
  };
  Engine::Random::Seed(11);
  for (const Case& c : cases) {
    std::set<int> offsets;
    for (int i = 0; i < 4000; ++i) offsets.insert(RandomGoalOffset(c.increment));
    EXPECT_EQ(offsets, c.offsets) << c.increment;
  }
}

TEST(QuestGoalTest, RewardsGrowPerCycleUpToTheirCap) {
  const QuestData data = Template("t", QuestType::CompleteNTaps, 10, 5, 30, 50, 25, 100);
  for (const auto& [cycle, reward] : std::vector<std::pair<int, int>>{{0, 50}, {1, 75}, {2, 100}, {3, 100}, {90, 100}})
    EXPECT_EQ(data.RewardFor(cycle), reward) << cycle;
  // Far cycles with large increments stay at the caps instead of wrapping around.
  const QuestData big = Template("t", QuestType::CompleteNTaps, 10, 100'000, 500, 50, 100'000, 100);
  EXPECT_EQ(big.RewardFor(1'000'000'000), 100);
  // Goals past the cap are random, so the check is an upper bound: three quarters of the increment
  // above the cap, the same share as 30 for an increment of 40.
  EXPECT_LE(big.GoalFor(1'000'000'000), 500 + 75'000);
}

class QuestSelectorTest : public QuestTest {
 protected:
  // Position each slot has reached in its difficulty pattern. The selector writes its advances
  // back here, so the array must outlive it, and another selector built in the same test carries
  // on from these ids.
  std::array<std::int32_t, 3> cycleIds{};

  // Gives each quest in each pool one flag, initially false. The lengths must match the pools,
  // because the selector replaces flags of another length and logs a warning.
  static std::array<SlotQuestsIdsSaveData, 3> FlagsFor(const SlotsQuestDatas& data) {
    std::array<SlotQuestsIdsSaveData, 3> flags;
    for (int slot = 0; slot < 3; ++slot) {
      const SlotQuestData& s = data.GetSlotQuests(slot);
      flags[static_cast<std::size_t>(slot)] = {std::vector<bool>(s.EasyQuests.size()),
                                               std::vector<bool>(s.MediumQuests.size()),
                                               std::vector<bool>(s.HardQuests.size()),
                                               std::vector<bool>(s.VeryHardQuests.size())};
    }
    return flags;
  }
  QuestSelector Selector(const std::shared_ptr<SlotsQuestDatas>& data) {
    return QuestSelector(data, FlagsFor(*data), {}, cycleIds);
  }
  // The text and cycle of each quest drawn, which is what tells the templates apart.
  static std::string Drawn(const std::unique_ptr<Quests::Quest>& quest) {
    return quest->Description() + "@" + std::to_string(quest->Cycle());
  }
};

TEST_F(QuestSelectorTest, TutorialQuestsComeFirstInOrderThenTheRegularOnes) {
  SlotQuestData slot = SlotOfFour({D::Easy});
  slot.tutorialQuests = {Tutorial("first"), Tutorial("second")};
  auto data = ThreeSlots(slot);
  QuestSelector selector = Selector(data);

  EXPECT_EQ(Drawn(selector.RecreateCurrentQuest(1)), "first@0");
  EXPECT_EQ(Drawn(selector.CreateNextQuest(1)), "second@0");
  // Tutorials use up no pattern positions. Leaving the last one moves the id from 0 to 1, which is
  // why the first regular quest is easy@1 and not easy@0.
  EXPECT_EQ(cycleIds[1], 0);
  EXPECT_EQ(Drawn(selector.CreateNextQuest(1)), "easy@1");  // pattern of one: id 1 is cycle 1
  EXPECT_EQ(cycleIds[1], 1);
  EXPECT_EQ(selector.NumbersOfCompletedTutorialQuests(), (std::array<std::int32_t, 3>{0, 2, 0}));
  EXPECT_EQ(log.Count(LogLevel::Info, "Creating tutorial quest for slot 1 of index 0"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Creating tutorial quest for slot 1 of index 1"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Creating PlayNTimesGlobal with cycle number 0"), 2);
}

TEST_F(QuestSelectorTest, TheDifficultyPatternRepeatsOncePerCycle) {
  auto data = ThreeSlots(SlotOfFour({D::Easy, D::Medium, D::Hard, D::VeryHard}));
  QuestSelector selector = Selector(data);
  std::vector<std::string> drawn = {Drawn(selector.RecreateCurrentQuest(0))};
  for (int i = 0; i < 5; ++i) drawn.push_back(Drawn(selector.CreateNextQuest(0)));
  // The id splits by the pattern length of four: id 5 gives cycle 5 / 4 = 1 and position 5 % 4 =
  // 1, hence medium@1.
  EXPECT_EQ(drawn, (std::vector<std::string>{"easy@0", "medium@0", "hard@0", "very hard@0", "easy@1", "medium@1"}));
  EXPECT_EQ(cycleIds, (std::array<std::int32_t, 3>{5, 0, 0}));
}

TEST_F(QuestSelectorTest, AnEmptyPoolMovesTheSlotToTheNextPosition) {
  SlotQuestData slot = SlotOfFour({D::Easy, D::Medium, D::Hard});
  slot.MediumQuests.clear();
  auto data = ThreeSlots(slot);
  QuestSelector selector = Selector(data);
  selector.RecreateCurrentQuest(2);

  // Id 1 asks for the emptied medium pool, so this one call logs a warning and goes on to id 2.
  // The next call reaches id 3, and 3 / 3 = 1 makes it easy@1.
  EXPECT_EQ(Drawn(selector.CreateNextQuest(2)), "hard@0");
  EXPECT_EQ(cycleIds[2], 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No quests in pool of slot 2 of type Medium"), 1);
  EXPECT_EQ(Drawn(selector.CreateNextQuest(2)), "easy@1");
}

TEST_F(QuestSelectorTest, APoolIsHandedOutCompletelyBeforeItStartsOver) {
  SlotQuestData slot = SlotOfFour({D::Easy});
  slot.EasyQuests = {Template("a"), Template("b"), Template("c")};
  auto data = ThreeSlots(slot);
  Engine::Random::Seed(3);
  for (int round = 0; round < 20; ++round) {
    QuestSelector selector = Selector(data);
    log.Clear();
    std::set<std::string> firstPass;
    // The recreated quest must be flagged as used too, or a later draw could repeat it and leave
    // the set with fewer than three texts.
    firstPass.insert(selector.RecreateCurrentQuest(0)->Description());
    firstPass.insert(selector.CreateNextQuest(0)->Description());
    firstPass.insert(selector.CreateNextQuest(0)->Description());
    EXPECT_EQ(firstPass, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "No remaining quests for slot 0 of Easy difficulty. Updating pool"), 0);
    selector.CreateNextQuest(0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No remaining quests for slot 0 of Easy difficulty. Updating pool"), 1);
    const std::vector<bool>& flags = selector.UsedQuestsIdsArray()[0].GetUsedQuestsIds(D::Easy);
    // The fourth draw finds all three flags set, clears them and marks its own pick, so one
    // remains.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  }
}

TEST_F(QuestSelectorTest, FlagsSavedForAnotherPoolSizeStartThePoolOver) {
  struct Case {
    std::size_t savedFlags;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {5, "Length of marked Ids (5) and length of quest pool (6) is different for slot 0 of Easy. Resetting Ids array"},
      {8, "Length of marked Ids (8) and length of quest pool (6) is different for slot 0 of Easy. Resetting Ids array"},
      {0, "Length of marked Ids (0) and length of quest pool (6) is different for slot 0 of Easy. Resetting Ids array"},
  };
  SlotQuestData slot = SlotOfFour({D::Easy});
  slot.EasyQuests.clear();
  for (int i = 0; i < 6; ++i) slot.EasyQuests.push_back(Template("t" + std::to_string(i)));
  auto data = ThreeSlots(slot);
  for (const Case& c : cases) {
    log.Clear();
    std::array<SlotQuestsIdsSaveData, 3> flags = FlagsFor(*data);
    // If 5 or 8 true flags were kept, the pool would look exhausted; the absence of the "No
    // remaining quests" warning shows that they were replaced before the draw.
    flags[0].easyUsedQuestsIds.assign(c.savedFlags, true);  // all used in the old pool
    QuestSelector selector(data, flags, {}, cycleIds);
    selector.CreateNextQuest(0);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.savedFlags;
    const std::vector<bool>& now = selector.UsedQuestsIdsArray()[0].GetUsedQuestsIds(D::Easy);
    EXPECT_EQ(now.size(), 6u);
    EXPECT_EQ(std::count(now.begin(), now.end(), true), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No remaining quests for slot 0 of Easy difficulty. Updating pool"), 0);
  }
}

TEST_F(QuestSelectorTest, TheGoalIsWrittenIntoEveryPlaceholder) {
  // The template's default goal is 10 at cycle 0. Text without a placeholder stays as it is, and
  // an unclosed brace does not count as one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Make {N} turns", "Make 10 turns"}, {"{N} and {N}", "10 and 10"}, {"Beat your best", "Beat your best"},
      {"{N}", "10"}, {"{N", "{N"}};
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(Template(text).CreateQuest(0)->Description(), shown) << text;
}

}  // namespace
}  // namespace Testing
