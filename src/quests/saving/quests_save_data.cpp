/*
 * Picks a slot's list of used-template flags by difficulty, 0 for easy to 3 for very hard. The
 * list is returned by reference, so it lives no longer than its record.
 */
#include "quests/saving/quests_save_data.h"

#include "quests/argument_out_of_range.h"

namespace Quests::Saving {

const std::vector<bool>& SlotQuestsIdsSaveData::GetUsedQuestsIds(std::int32_t difficulty) const {
  switch (difficulty) {
    case 0: return easyUsedQuestsIds;
    case 1: return mediumUsedQuestsIds;
    case 2: return hardUsedQuestsIds;
    case 3: return veryHardUsedQuestsIds;
    default: throw ArgumentOutOfRange("difficulty", difficulty);
  }
}

}  // namespace Quests::Saving
