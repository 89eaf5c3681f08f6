#pragma once

#include <cstdint>
#include <vector>

#include "quests/data/quest_data.h"
#include "quests/saving/quests_save_data.h"

namespace Quests::Data {

// One slot's flags: per difficulty, which templates of the pool were handed out in this pass.
class UsedQuestsIds {
 public:
  explicit UsedQuestsIds(Saving::SlotQuestsIdsSaveData saved);

  // Both throw ArgumentOutOfRange naming "difficulty" outside Easy to VeryHard.
  std::vector<bool>& GetUsedQuestsIds(QuestDataDifficulty difficulty);
  std::vector<bool>& ResetQuestsIds(QuestDataDifficulty difficulty, std::size_t arrayLength);
  Saving::SlotQuestsIdsSaveData FormSaveData() const { return flags; }

 private:
  Saving::SlotQuestsIdsSaveData flags;
};

}  // namespace Quests::Data
