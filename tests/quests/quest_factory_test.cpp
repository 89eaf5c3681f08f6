/*
 * Checks what QuestFactory makes of each kind of type number, both for a new quest and for a saved
 * one. Build chooses between Create and Restore by a flag, so a test can put the same type through
 * both. Valid types give a quest, Unset gives null, and the unused type and unknown numbers throw
 * two different errors. Where no quest comes out, the tests also expect no handler left on the
 * hub.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "quests/argument_out_of_range.h"
#include "quests/quest_factory.h"
#include "quests/quest_type.h"
#include "quest_fixture.h"

namespace {

using Quests::QuestFactory;
using Quests::QuestType;

class QuestFactoryTest : public Testing::QuestTest {
 protected:
  // Only the restored record carries progress, so reading back 2 shows that the saved value was
  // taken over.
  static std::unique_ptr<Quests::Quest> Build(QuestType type, bool restore) {
    if (restore)
      return QuestFactory::Restore(
          {.QuestType = type, .Cycle = 1, .Description = "text", .Goal = 5, .Reward = 10, .CurrentProgress = 2});
    return QuestFactory::Create({.QuestType = type, .Cycle = 1, .Description = "text", .Goal = 5, .Reward = 10});
  }
};

TEST_F(QuestFactoryTest, BuildsTheClassOfEveryTypeNumberNewAndRestored) {
  // Starts at 1 because 0 is Unset, which has a test of its own.
  for (std::int32_t number = 1; number <= static_cast<std::int32_t>(Quests::LastQuestType); ++number) {
    if (number == static_cast<std::int32_t>(QuestType::UnusedCompleteNPerfectTaps)) continue;
    const auto type = static_cast<QuestType>(number);
    SCOPED_TRACE(Quests::Name(type));
    auto fresh = Build(type, false);
    auto restored = Build(type, true);
    // Asserted, not expected, because the checks below dereference both pointers.
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(fresh->QuestType(), type);
    EXPECT_EQ(restored->QuestType(), type);
    EXPECT_EQ(restored->CurrentProgress(), 2);
  }
}

TEST_F(QuestFactoryTest, UnsetIsNoQuest) {
  EXPECT_EQ(Build(QuestType::Unset, false), nullptr);
  EXPECT_EQ(Build(QuestType::Unset, true), nullptr);
  EXPECT_EQ(AllHandlers(), 0);
}

TEST_F(QuestFactoryTest, TheUnusedTypeIsAnInvalidArgumentWithoutAMessage) {
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "new");
    try {
      Build(QuestType::UnusedCompleteNPerfectTaps, restore);
      // Reached only if Build returns; without it a factory that stopped throwing would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "");
    }
  }
  EXPECT_EQ(AllHandlers(), 0);
}

TEST_F(QuestFactoryTest, ANumberThatIsNoTypeIsOutOfRangeNamingQuestType) {
  // Covers both sides of the valid range, down to the smallest 32-bit number.
  for (std::int32_t number : {26, -1, 1000, std::numeric_limits<std::int32_t>::min()}) {
    for (bool restore : {false, true}) {
      SCOPED_TRACE(testing::Message() << number << (restore ? " restore" : " new"));
      const auto type = static_cast<QuestType>(number);
      try {
        Build(type, restore);
        ADD_FAILURE() << "no error";
      } catch (const Quests::ArgumentOutOfRange& error) {
        EXPECT_EQ(error.ParamName(), "questType");
        EXPECT_EQ(error.ActualValue(), number);
        EXPECT_NE(std::string(error.what()).find("questType"), std::string::npos);
      }
    }
  }
  EXPECT_EQ(AllHandlers(), 0);
}

}  // namespace
