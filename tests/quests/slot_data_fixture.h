/*
 * Builders of quest templates and slots for tests that draw quests. A template carries its own
 * description as a label, SlotOfFour puts one such template in each difficulty pool, and
 * ThreeSlots repeats a slot three times, so the text of a drawn quest leads back to its pool.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quests/data/quest_data.h"
#include "quests/data/slot_quest_data.h"
#include "quests/quest_type.h"

namespace Testing {

using Quests::QuestType;
using Quests::Data::QuestData;
using Quests::Data::QuestDataDifficulty;
using Quests::Data::SlotQuestData;
using Quests::Data::SlotsQuestDatas;
using Quests::Data::TutorialQuestData;

// A template whose text names it, so a test can tell which one was drawn.
inline QuestData Template(std::string description, QuestType type = QuestType::CompleteNTaps, int baseGoal = 10,
                          int goalIncrement = 5, int maxGoal = 1000, int baseReward = 20, int rewardIncrement = 5,
                          int maxReward = 100) {
  // The braces fill the fields by position, and their order differs from the parameters: both base
  // values come first, then both increments, then both maximums.
  return {type, std::move(description), baseGoal, baseReward, goalIncrement, rewardIncrement, maxGoal, maxReward};
}

inline TutorialQuestData Tutorial(std::string description) {
  TutorialQuestData tutorial;
  // Assigns just the QuestData part of the tutorial; whatever TutorialQuestData adds keeps its
  // initial value. With goal 2, increment 0 and maximum 2 the goal has no room to grow.
  static_cast<QuestData&>(tutorial) = Template(std::move(description), QuestType::PlayNTimesGlobal, 2, 0, 2);
  return tutorial;
}

// One template per pool, each named after its pool.
inline SlotQuestData SlotOfFour(std::vector<QuestDataDifficulty> pattern) {
  SlotQuestData slot;
  slot.questDeliveryByDifficulty = std::move(pattern);
  slot.EasyQuests = {Template("easy")};
  slot.MediumQuests = {Template("medium")};
  slot.HardQuests = {Template("hard")};
  slot.VeryHardQuests = {Template("very hard")};
  return slot;
}

inline std::shared_ptr<SlotsQuestDatas> ThreeSlots(const SlotQuestData& slot) {
  return std::make_shared<SlotsQuestDatas>(SlotsQuestDatas{slot, slot, slot});
}

}  // namespace Testing
