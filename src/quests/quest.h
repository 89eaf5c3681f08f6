#pragma once

#include <cstdint>
#include <string>

#include "quests/quest_type.h"

namespace Quests {

// One goal offered in a quest slot, with its reward and the player's progress towards it. A quest
// measures its own progress: it registers handlers with the event hub while it is active and
// removes them once it completes. The type classes (Quests::Types) decide what counts as progress.
//
// Construction. The base operations call Subscribe at the end of construction, but C++ runs a
// virtual call made inside a constructor on the class being built, never on a derived one. So the
// public constructors, which build a plain Quest, subscribe right here (the base version, which
// only reports that it was not overridden), while a class that overrides Subscribe builds its
// base with a SubscribeLater constructor and subscribes from its own constructor: the values are
// stored and the try number read first, then the type's handlers are registered, then the type
// number is set.
class Quest {
 public:
  // A new quest: no progress yet, neither completed nor claimed, created in the current try.
  Quest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward);
  // A quest read back from the save file, exactly as it was saved. A completed one stays silent.
  Quest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward,
        std::int32_t currentProgress, bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
        std::int32_t completionTryNumber);
  virtual ~Quest() = default;
  // The hub's handlers are bound to this very object.
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  const std::string& Description() const { return description; }
  std::int32_t CurrentProgress() const { return currentProgress; }
  std::int32_t Goal() const { return goal; }
  std::int32_t Reward() const { return reward; }
  bool IsCompleted() const { return isCompleted; }
  bool IsClaimed() const { return isClaimed; }
  Quests::QuestType QuestType() const { return questType; }
  std::int32_t CreationTryNumber() const { return creationTryNumber; }
  std::int32_t CompletionTryNumber() const { return completionTryNumber; }
  std::int32_t Cycle() const { return cycle; }
  // Tries from the one the quest was created in to the one it completed in, both counted.
  std::int32_t CompletionAttempts() const;

  // Pays the reward of a completed quest, once.
  void ClaimReward();

  // Removes exactly the handlers that Subscribe registered.
  virtual void Unsubscribe();

 protected:
  struct SubscribeLater {};
  Quest(SubscribeLater, std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward);
  Quest(SubscribeLater, std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward,
        std::int32_t currentProgress, bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
        std::int32_t completionTryNumber);

  virtual void Subscribe();
  // Called by the type's own handler, which unsubscribes right after.
  void Complete();
  void ResetProgress() { currentProgress = 0; }

  std::string description;
  std::int32_t currentProgress = 0;
  std::int32_t goal = 0;
  std::int32_t reward = 0;
  bool isCompleted = false;
  bool isClaimed = false;
  Quests::QuestType questType = Quests::QuestType::Unset;
  std::int32_t creationTryNumber = 0;
  std::int32_t completionTryNumber = 0;
  std::int32_t cycle = 0;
};

}  // namespace Quests
