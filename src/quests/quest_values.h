#pragma once

#include <cstdint>
#include <string>

#include "quests/quest_type.h"

namespace Quests {

// Everything a quest is, and so everything the save file keeps of it; the names are the file's
// keys. First what the designer data picks when the quest is offered, then the player's progress,
// whose defaults are a quest nobody has played yet.
struct QuestValues {
  Quests::QuestType QuestType = Quests::QuestType::Unset;
  std::int32_t Cycle = 0;
  std::string Description{};
  std::int32_t Goal = 0;
  std::int32_t Reward = 0;

  std::int32_t CurrentProgress = 0;
  bool IsCompleted = false;
  bool IsClaimed = false;
  std::int32_t CreationTryNumber = 0;
  std::int32_t CompletionTryNumber = 0;

  bool operator==(const QuestValues&) const = default;
};

}  // namespace Quests
