/*
 * Turns hub events into quest progress. The constructor registers one handler for the step's
 * event, that handler passes the fall or null to Take, and Take stores the step's result and
 * completes the quest at its goal. Remove undoes Subscribe through the same event and scope cases.
 */
#include "quests/types/measured_quest.h"

#include "core/event_manager.h"
#include "platform/log.h"

namespace Quests::Types {

MeasuringQuest::MeasuringQuest(Quests::QuestType number_, Scope scope_, const ProgressStep& step_, QuestValues values)
    : Quest(SubscribeLater{}, std::move(values)), number(number_), scope(scope_), step(step_) {
  // A quest restored as completed is never registered, so later events cannot move its progress or
  // complete it again.
  if (!state.IsCompleted) MeasuringQuest::Subscribe();
  state.QuestType = number;
}

void MeasuringQuest::Subscribe() {
  EventManager* hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error(Name(number) + " found no EventManager: its progress is not measured");
    return;
  }
  switch (step.Event) {
    case HeardEvent::Fall: hub->PlayerLosing.Subscribe(this, &MeasuringQuest::OnFall); break;
    case HeardEvent::RunStart: hub->SessionStart.Subscribe(this, &MeasuringQuest::OnRunStart); break;
    case HeardEvent::Purchase: hub->SkinPurchase.Subscribe(this, &MeasuringQuest::OnPurchase); break;
  }
  // ResetProgress is inherited, so its member pointer belongs to the base class and the object
  // pointer is cast to match.
  if (scope == Scope::PerRun) hub->SessionStart.Subscribe(static_cast<Quest*>(this), &MeasuringQuest::ResetProgress);
}

void MeasuringQuest::Remove() {
  EventManager* hub = EventManager::Instance();
  if (!hub) return;
  switch (step.Event) {
    case HeardEvent::Fall: hub->PlayerLosing.Unsubscribe(this, &MeasuringQuest::OnFall); break;
    case HeardEvent::RunStart: hub->SessionStart.Unsubscribe(this, &MeasuringQuest::OnRunStart); break;
    case HeardEvent::Purchase: hub->SkinPurchase.Unsubscribe(this, &MeasuringQuest::OnPurchase); break;
  }
  if (scope == Scope::PerRun)
    hub->SessionStart.Unsubscribe(static_cast<Quest*>(this), &MeasuringQuest::ResetProgress);
}

void MeasuringQuest::Take(const Fall* fall) {
  state.CurrentProgress = step.Next(state.CurrentProgress, fall);
  // Without a Reached of its own, a step that takes 4 to 5 completes a goal of 5.
  const bool reached =
      step.Reached ? step.Reached(state.CurrentProgress, state.Goal, fall) : state.CurrentProgress >= state.Goal;
  if (!reached) return;
  Complete();
  Unsubscribe();
}

}  // namespace Quests::Types
