#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/event_manager.h"
#include "platform/events/event_list.h"
#include "platform/log.h"
#include "quests/quest.h"
#include "quests/quest_type.h"
#include "quests/quest_values.h"
#include "quests/types/progress_steps.h"

namespace Quests::Types {

// Whether the goal has to be reached within one run or may be built up over many.
enum class Scope { PerRun, AcrossRuns };

// What every quest type does, so a type states only its number, its scope and its progress step:
// hear the step's event while active, take the step, and at the goal complete and stop hearing.
// A per-run quest also drops its progress at every run start.
//
// This constructor finishes what the base Quest starts (see there): it registers the handlers
// once the base has stored the values, and only then sets the type.
template <Quests::QuestType TypeNumber, Scope TypeScope, class Step>
class MeasuredQuest : public Quest {
 public:
  static constexpr Quests::QuestType Number = TypeNumber;

  explicit MeasuredQuest(QuestValues values) : Quest(SubscribeLater{}, std::move(values)) {
    if (!state.IsCompleted) MeasuredQuest::Subscribe();
    state.QuestType = Number;
  }
  // The hub must never call a quest that is gone; removing what is not registered does nothing.
  ~MeasuredQuest() override { Remove(); }

  void Unsubscribe() override { Remove(); }

 protected:
  void Subscribe() override {
    EventManager* hub = EventManager::Instance();
    if (!hub) {
      Engine::Log::Error(Name(Number) + " found no EventManager: its progress is not measured");
      return;
    }
    Register(hub->*Step::Event);
    if constexpr (TypeScope == Scope::PerRun)
      hub->SessionStart.Subscribe(static_cast<Quest*>(this), &MeasuredQuest::ResetProgress);
  }

 private:
  void Remove() {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    Deregister(hub->*Step::Event);
    if constexpr (TypeScope == Scope::PerRun)
      hub->SessionStart.Unsubscribe(static_cast<Quest*>(this), &MeasuredQuest::ResetProgress);
  }

  template <class... Args>
  void Register(Engine::EventList<EventManager, Args...>& list) {
    list.Subscribe(this, &MeasuredQuest::Listener<Args...>);
  }
  template <class... Args>
  void Deregister(Engine::EventList<EventManager, Args...>& list) {
    list.Unsubscribe(this, &MeasuredQuest::Listener<Args...>);
  }

  template <class... Args>
  void Listener(Args... args) {
    state.CurrentProgress = Step::Next(state.CurrentProgress, args...);
    bool reached = false;
    if constexpr (requires { Step::Reached(state.CurrentProgress, state.Goal, args...); })
      reached = Step::Reached(state.CurrentProgress, state.Goal, args...);
    else
      reached = state.CurrentProgress >= state.Goal;
    if (!reached) return;
    Complete();
    Unsubscribe();
  }
};

}  // namespace Quests::Types
