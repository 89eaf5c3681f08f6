#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quests/quest_values.h"

namespace Quests::Saving {

// Per slot, which templates of each pool were handed out in the current pass through the pool.
struct SlotQuestsIdsSaveData {
  std::vector<bool> easyUsedQuestsIds;
  std::vector<bool> mediumUsedQuestsIds;
  std::vector<bool> hardUsedQuestsIds;
  std::vector<bool> veryHardUsedQuestsIds;

  // Throws ArgumentOutOfRange naming "difficulty" outside 0 to 3.
  const std::vector<bool>& GetUsedQuestsIds(std::int32_t difficulty) const;
  bool operator==(const SlotQuestsIdsSaveData&) const = default;
};

// One quest as the file keeps it: the quest's own values, under their own names.
using QuestSaveData = Quests::QuestValues;

// Everything the quest save file holds, one entry per slot in each array.
struct QuestsSaveData {
  std::array<std::int32_t, 3> currentQuestCycleIds{};
  std::array<SlotQuestsIdsSaveData, 3> slotQuestsIdsSaveDatas;
  std::array<QuestSaveData, 3> questSaveDatas;
  std::array<std::int32_t, 3> numbersOfCompletedTutorialQuests{};

  bool operator==(const QuestsSaveData&) const = default;
};

}  // namespace Quests::Saving
