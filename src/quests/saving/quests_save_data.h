#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quests/quest.h"
#include "quests/quest_type.h"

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

// One quest as the file keeps it: the ten values of the quest.
struct QuestSaveData {
  std::string Description;
  std::int32_t CurrentProgress = 0;
  std::int32_t Goal = 0;
  std::int32_t Reward = 0;
  bool IsCompleted = false;
  bool IsClaimed = false;
  Quests::QuestType QuestType = Quests::QuestType::Unset;
  std::int32_t CreationTryNumber = 0;
  std::int32_t CompletionTryNumber = 0;
  std::int32_t Cycle = 0;

  static QuestSaveData Of(const Quest& quest);
  bool operator==(const QuestSaveData&) const = default;
};

// Everything the quest save file holds, one entry per slot in each array.
struct QuestsSaveData {
  std::array<std::int32_t, 3> currentQuestCycleIds{};
  std::array<SlotQuestsIdsSaveData, 3> slotQuestsIdsSaveDatas;
  std::array<QuestSaveData, 3> questSaveDatas;
  std::array<std::int32_t, 3> numbersOfCompletedTutorialQuests{};

  bool operator==(const QuestsSaveData&) const = default;
};

}  // namespace Quests::Saving
