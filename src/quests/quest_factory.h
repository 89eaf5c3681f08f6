#pragma once

#include <memory>

#include "quests/quest.h"
#include "quests/quest_values.h"

namespace Quests {

// Builds the quest class of a record's type number, subscribed as its constructor leaves it.
//
// Both operations give no quest for Unset, throw std::invalid_argument (without a message) for
// UnusedCompleteNPerfectTaps, and throw ArgumentOutOfRange naming "questType" for any number that
// is no type. Callers let these through: a choice or a save that names such a type is abandoned.
class QuestFactory {
 public:
  QuestFactory() = delete;

  // A quest offered now, from what the designer data picks: QuestType, Cycle, Description, Goal
  // and Reward. Nobody has played it yet, so the rest of the record is not read: it starts with
  // no progress, created in the current try.
  static std::unique_ptr<Quest> Create(QuestValues offer);
  // A quest read back from the save file, with every value as saved.
  static std::unique_ptr<Quest> Restore(QuestValues saved);
};

}  // namespace Quests
