/*
 * Holds one slot's used-template flags and gives access to them by difficulty. The references
 * returned lead to the stored flags themselves, so what the selector marks through them is what
 * FormSaveData later copies out.
 */
#include "quests/data/used_quests_ids.h"

#include <utility>

#include "quests/argument_out_of_range.h"

namespace Quests::Data {

UsedQuestsIds::UsedQuestsIds(Saving::SlotQuestsIdsSaveData saved) : flags(std::move(saved)) {}

std::vector<bool>& UsedQuestsIds::GetUsedQuestsIds(QuestDataDifficulty difficulty) {
  switch (difficulty) {
    case QuestDataDifficulty::Easy: return flags.easyUsedQuestsIds;
    case QuestDataDifficulty::Medium: return flags.mediumUsedQuestsIds;
    case QuestDataDifficulty::Hard: return flags.hardUsedQuestsIds;
    case QuestDataDifficulty::VeryHard: return flags.veryHardUsedQuestsIds;
  }
  throw ArgumentOutOfRange("difficulty", static_cast<std::int32_t>(difficulty));
}

// Sets the new length and clears the flags in one step. The vector returned is the same one
// GetUsedQuestsIds gives, and an unknown difficulty throws before anything changes.
std::vector<bool>& UsedQuestsIds::ResetQuestsIds(QuestDataDifficulty difficulty, std::size_t arrayLength) {
  std::vector<bool>& ids = GetUsedQuestsIds(difficulty);
  ids.assign(arrayLength, false);
  return ids;
}

}  // namespace Quests::Data
