#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quests/quest.h"
#include "quests/quest_type.h"

namespace Quests {

// Builds the quest class of a type number, subscribed as its constructor leaves it.
//
// Both operations give no quest for Unset, throw std::invalid_argument (without a message) for
// UnusedCompleteNPerfectTaps, and throw ArgumentOutOfRange naming "questType" for any number that
// is no type. Callers let these through: a choice or a save that names such a type is abandoned.
class QuestFactory {
 public:
  QuestFactory() = delete;

  static std::unique_ptr<Quest> Create(Quests::QuestType questType, std::int32_t cycle, std::string description,
                                       std::int32_t goal, std::int32_t reward);
  static std::unique_ptr<Quest> Create(Quests::QuestType questType, std::int32_t cycle, std::string description,
                                       std::int32_t goal, std::int32_t reward, std::int32_t currentProgress,
                                       bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
                                       std::int32_t completionTryNumber);
};

}  // namespace Quests
