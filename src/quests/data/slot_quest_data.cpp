/*
 * Answers lookups in the designer's quest data: which slot, which pool, and where a running cycle
 * id falls in the slot's difficulty pattern. The id counts on through the repeats of the pattern;
 * division gives the cycle and the remainder gives the entry.
 */
#include "quests/data/slot_quest_data.h"

#include "quests/argument_out_of_range.h"

namespace Quests::Data {

// With a pattern of three entries, ids 0 to 2 are cycle 0 and id 4 is cycle 1, entry 1. The
// pattern's size is the divisor here and below, so it must not be empty.
std::int32_t SlotQuestData::GetCycleNumber(std::int32_t id) const {
  return id / static_cast<std::int32_t>(questDeliveryByDifficulty.size());
}

QuestDataDifficulty SlotQuestData::GetDifficultyInCycle(std::int32_t id) const {
  return questDeliveryByDifficulty[static_cast<std::size_t>(id) % questDeliveryByDifficulty.size()];
}

const std::vector<QuestData>& SlotQuestData::GetQuestDataPoolForDifficulty(QuestDataDifficulty difficulty) const {
  switch (difficulty) {
    case QuestDataDifficulty::Easy: return EasyQuests;
    case QuestDataDifficulty::Medium: return MediumQuests;
    case QuestDataDifficulty::Hard: return HardQuests;
    case QuestDataDifficulty::VeryHard: return VeryHardQuests;
  }
  throw ArgumentOutOfRange("difficulty", static_cast<std::int32_t>(difficulty));
}

const SlotQuestData& SlotsQuestDatas::GetSlotQuests(int slot) const {
  switch (slot) {
    case 0: return slotQuestDataSlot0;
    case 1: return slotQuestDataSlot1;
    case 2: return slotQuestDataSlot2;
    default: throw ArgumentOutOfRange("slot", slot, "Unexpected slot number. Must be 0-2");
  }
}

}  // namespace Quests::Data
