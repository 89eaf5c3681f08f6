#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/event_manager.h"
#include "platform/events/event_list.h"
#include "platform/log.h"
#include "quests/quest.h"
#include "quests/quest_type.h"
#include "quests/types/progress_steps.h"

namespace Quests::Types {

// Whether the goal has to be reached within one run or may be built up over many.
enum class Scope { PerRun, AcrossRuns };

// What every quest type does, so a type states only its number, its scope and its progress step:
// hear the step's event while active, take the step, and at the goal complete and stop hearing.
// A per-run quest also drops its progress at every run start.
//
// This constructor finishes what the base Quest starts (see there): it registers the handlers
// once the base has stored the values and read the try number, and only then sets the type.
template <Quests::QuestType TypeNumber, Scope TypeScope, class Step>
class MeasuredQuest : public Quest {
 public:
  static constexpr Quests::QuestType Number = TypeNumber;

  MeasuredQuest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward)
      : Quest(SubscribeLater{}, cycle, std::move(description), goal, reward) {
    MeasuredQuest::Subscribe();
    questType = Number;
  }
  MeasuredQuest(std::int32_t cycle, std::string description, std::int32_t goal, std::int32_t reward,
                std::int32_t currentProgress, bool isCompleted, bool isClaimed, std::int32_t creationTryNumber,
                std::int32_t completionTryNumber)
      : Quest(SubscribeLater{}, cycle, std::move(description), goal, reward, currentProgress, isCompleted, isClaimed,
              creationTryNumber, completionTryNumber) {
    if (!isCompleted) MeasuredQuest::Subscribe();
    questType = Number;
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
    currentProgress = Step::Next(currentProgress, args...);
    bool reached = false;
    if constexpr (requires { Step::Reached(currentProgress, goal, args...); })
      reached = Step::Reached(currentProgress, goal, args...);
    else
      reached = currentProgress >= goal;
    if (!reached) return;
    Complete();
    Unsubscribe();
  }
};

}  // namespace Quests::Types
