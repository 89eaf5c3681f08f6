/*
 * Builds the quest templates of three slots from the quests file's text. A slot holds a pattern of
 * difficulties, four pools of templates and a list of tutorial templates; pool and tutorial
 * entries go through the same field reader. Ranges are checked as fields are read, then the rules
 * that span several fields, and at the end of a slot whether its pattern can reach a template at
 * all.
 */
#include "game/data/quests_data.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/data_reader.h"
#include "platform/storage/json.h"
#include "quests/quest_type.h"

namespace Game {

namespace {

using Quests::Data::QuestData;
using Quests::Data::QuestDataDifficulty;
using Quests::Data::SlotQuestData;
using Quests::Data::TutorialQuestData;

// Far beyond any quest a run or a season of runs could fill; small enough that no sum of goals
// and increments over the saved cycles leaves int32.
constexpr int LargestGoal = 1'000'000;
constexpr int LargestReward = 1'000'000;
constexpr int LargestIncrement = 100'000;

// Accepts a type by name or by number. A name is found by trying the numbers from 1 up to
// LastQuestType against Quests::Name, so there is no separate name table here to keep in step.
// Each path returns a type or ends in Fail, which must not return.
Quests::QuestType ReadType(const DataReader& reader) {
  const Engine::Json::Value& value = reader.Json();
  if (const std::string* name = value.AsString()) {
    for (auto number = 1; number <= static_cast<int>(Quests::LastQuestType); ++number) {
      const auto type = static_cast<Quests::QuestType>(number);
      if (*name != Quests::Name(type)) continue;
      if (type == Quests::QuestType::UnusedCompleteNPerfectTaps) reader.Fail(*name + " has no quest class");
      return type;
    }
    reader.Fail("\"" + *name + "\" is not a quest type");
  }
  if (const std::optional<std::int64_t> number = value.AsInteger()) {
    // Tested ahead of the range check below, which makes no exception for this number.
    if (*number == static_cast<int>(Quests::QuestType::UnusedCompleteNPerfectTaps))
      reader.Fail("type 5 (UnusedCompleteNPerfectTaps) has no quest class");
    // The comparison is made on the 64-bit value before the cast, so a huge number is refused
    // instead of being cut down to a valid type.
    if (*number >= 1 && *number <= static_cast<int>(Quests::LastQuestType))
      return static_cast<Quests::QuestType>(*number);
    reader.Fail(std::to_string(*number) + " is not a quest type");
  }
  reader.Fail("expected the name of a quest type");
}

// Fills the fields that pool and tutorial templates share. The caller checks the allowed field
// names first, because a tutorial entry also carries a condition.
void ReadTemplate(const DataReader& reader, QuestData& data) {
  data.questType = ReadType(reader.Field("type"));
  data.description = reader.String("description");
  data.baseGoal = reader.Int("baseGoal", 1, LargestGoal);
  data.baseReward = reader.Int("baseReward", 0, LargestReward);
  data.goalIncrement = reader.Int("goalIncrement", 0, LargestIncrement);
  data.rewardIncrement = reader.Int("rewardIncrement", 0, LargestIncrement);
  // The random goal at the cap goes down by up to about the increment; it must stay above 0.
  const DataReader maxGoal = reader.Field("maxGoal");
  data.maxGoal = maxGoal.Int(1, LargestGoal);
  // With goalIncrement 5, a maxGoal of 5 is refused and 6 is accepted, as 6 less 5 still leaves 1.
  if (data.maxGoal <= data.goalIncrement) maxGoal.Fail("expected a number above goalIncrement");
  // 0 would mark a template that was never filled in.
  data.maxReward = reader.Int("maxReward", 1, LargestReward);
}

// An empty list is accepted, since a slot may lack templates of some difficulty; ReadSlot makes
// sure the pattern still leads to one.
std::vector<QuestData> ReadPool(const DataReader& reader) {
  std::vector<QuestData> pool;
  for (const DataReader& item : reader.Items()) {
    item.ExpectOnlyFields({"type", "description", "baseGoal", "baseReward", "goalIncrement", "rewardIncrement",
                           "maxGoal", "maxReward"});
    ReadTemplate(item, pool.emplace_back());
  }
  return pool;
}

SlotQuestData ReadSlot(const DataReader& reader) {
  reader.ExpectOnlyFields({"pattern", "easy", "medium", "hard", "veryHard", "tutorial"});
  SlotQuestData slot;
  const DataReader pattern = reader.Field("pattern");
  for (const DataReader& item : pattern.NonEmptyItems("difficulty"))
    slot.questDeliveryByDifficulty.push_back(item.OneOf<QuestDataDifficulty>(
        {{"Easy", QuestDataDifficulty::Easy},
         {"Medium", QuestDataDifficulty::Medium},
         {"Hard", QuestDataDifficulty::Hard},
         {"VeryHard", QuestDataDifficulty::VeryHard}}));
  slot.EasyQuests = ReadPool(reader.Field("easy"));
  slot.MediumQuests = ReadPool(reader.Field("medium"));
  slot.HardQuests = ReadPool(reader.Field("hard"));
  slot.VeryHardQuests = ReadPool(reader.Field("veryHard"));
  for (const DataReader& item : reader.Field("tutorial").Items()) {
    item.ExpectOnlyFields({"type", "description", "baseGoal", "baseReward", "goalIncrement", "rewardIncrement",
                           "maxGoal", "maxReward", "condition"});
    TutorialQuestData& tutorial = slot.tutorialQuests.emplace_back();
    ReadTemplate(item, tutorial);
    tutorial.conditionType = item.Field("condition").OneOf<Quests::Data::TutorialConditionType>(
        {{"None", Quests::Data::TutorialConditionType::None}});
  }
  // Otherwise the slot would look through its pattern for ever without finding a quest.
  bool anyTemplate = false;
  // Tutorial templates do not count here. A pattern of Easy and Hard passes if just the hard pool
  // is filled, but fails if the slot's templates are all medium.
  for (QuestDataDifficulty difficulty : slot.questDeliveryByDifficulty)
    anyTemplate = anyTemplate || !slot.GetQuestDataPoolForDifficulty(difficulty).empty();
  if (!anyTemplate) pattern.Fail("every pool the pattern names is empty");
  return slot;
}

}  // namespace

Quests::Data::SlotsQuestDatas ReadQuestsData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"slots"});
  const DataReader slotsField = root.Field("slots");
  const std::vector<DataReader> slots = slotsField.Items();
  // Must come before the indexing below, which checks no bounds.
  if (slots.size() != 3) slotsField.Fail("expected a list of 3 slots");
  return {ReadSlot(slots[0]), ReadSlot(slots[1]), ReadSlot(slots[2])};
}

}  // namespace Game
