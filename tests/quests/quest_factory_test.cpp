#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "quests/argument_out_of_range.h"
#include "quests/quest_factory.h"
#include "quests/quest_type.h"
#include "quest_fixture.h"

namespace {

using Quests::QuestFactory;
using Quests::QuestType;

class QuestFactoryTest : public Testing::QuestTest {};

TEST_F(QuestFactoryTest, BuildsTheClassOfEveryTypeNumberWithBothConstructors) {
  for (std::int32_t number = 1; number <= static_cast<std::int32_t>(Quests::LastQuestType); ++number) {
    if (number == static_cast<std::int32_t>(QuestType::UnusedCompleteNPerfectTaps)) continue;
    const auto type = static_cast<QuestType>(number);
    SCOPED_TRACE(Quests::Name(type));
    auto fresh = QuestFactory::Create(type, 1, "text", 5, 10);
    auto restored = QuestFactory::Create(type, 1, "text", 5, 10, 2, false, false, 1, 0);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(fresh->QuestType(), type);
    EXPECT_EQ(restored->QuestType(), type);
    EXPECT_EQ(restored->CurrentProgress(), 2);
  }
}

TEST_F(QuestFactoryTest, UnsetIsNoQuest) {
  EXPECT_EQ(QuestFactory::Create(QuestType::Unset, 1, "text", 5, 10), nullptr);
  EXPECT_EQ(QuestFactory::Create(QuestType::Unset, 1, "text", 5, 10, 2, false, false, 1, 0), nullptr);
  EXPECT_EQ(AllHandlers(), 0);
}

TEST_F(QuestFactoryTest, TheUnusedTypeIsAnInvalidArgumentWithoutAMessage) {
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "new");
    try {
      if (restore)
        QuestFactory::Create(QuestType::UnusedCompleteNPerfectTaps, 1, "text", 5, 10, 2, false, false, 1, 0);
      else
        QuestFactory::Create(QuestType::UnusedCompleteNPerfectTaps, 1, "text", 5, 10);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "");
    }
  }
  EXPECT_EQ(AllHandlers(), 0);
}

TEST_F(QuestFactoryTest, ANumberThatIsNoTypeIsOutOfRangeNamingQuestType) {
  for (std::int32_t number : {26, -1, 1000, std::numeric_limits<std::int32_t>::min()}) {
    for (bool restore : {false, true}) {
      SCOPED_TRACE(testing::Message() << number << (restore ? " restore" : " new"));
      const auto type = static_cast<QuestType>(number);
      try {
        if (restore)
          QuestFactory::Create(type, 1, "text", 5, 10, 2, false, false, 1, 0);
        else
          QuestFactory::Create(type, 1, "text", 5, 10);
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
