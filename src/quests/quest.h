#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "quests/quest_type.h"
#include "quests/quest_values.h"

namespace Quests {

// One goal offered in a quest slot, with its reward and the player's progress towards it. A quest
// measures its own progress: it registers handlers with the event hub while it is active and
// removes them once it completes. The type classes (Quests::Types) decide what counts as progress.
//
// Construction. The base operations call Subscribe at the end of construction, but C++ runs a
// virtual call made inside a constructor on the class being built, never on a derived one. So the
// public constructor, which builds a plain Quest, subscribes right here (the base version, which
// only reports that it was not overridden), while a class that overrides Subscribe builds its
// base with the SubscribeLater constructor and subscribes from its own constructor: the values are
// stored first (a new quest's creation try already read by the factory), then the type's handlers
// are registered, then the type number is set to the class's own.
class Quest {
 public:
  // A quest with exactly these values: a new one or one read back from the save file. A
  // completed one stays silent.
  explicit Quest(QuestValues values);
  virtual ~Quest() = default;
  // The hub's handlers are bound to this very object.
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  const std::string& Description() const { return state.Description; }
  std::int32_t CurrentProgress() const { return state.CurrentProgress; }
  std::int32_t Goal() const { return state.Goal; }
  std::int32_t Reward() const { return state.Reward; }
  bool IsCompleted() const { return state.IsCompleted; }
  bool IsClaimed() const { return state.IsClaimed; }
  Quests::QuestType QuestType() const { return state.QuestType; }
  std::int32_t CreationTryNumber() const { return state.CreationTryNumber; }
  std::int32_t CompletionTryNumber() const { return state.CompletionTryNumber; }
  std::int32_t Cycle() const { return state.Cycle; }
  // All of the above at once, as the save file keeps them.
  const QuestValues& Values() const { return state; }
  // Tries from the one the quest was created in to the one it completed in, both counted.
  std::int32_t CompletionAttempts() const;

  // Pays the reward of a completed quest, once.
  void ClaimReward();

  // Removes exactly the handlers that Subscribe registered.
  virtual void Unsubscribe();

 protected:
  struct SubscribeLater {};
  Quest(SubscribeLater, QuestValues values) : state(std::move(values)) {}

  virtual void Subscribe();
  // Called by the type's own handler, which unsubscribes right after.
  void Complete();
  void ResetProgress() { state.CurrentProgress = 0; }

  QuestValues state;
};

}  // namespace Quests
