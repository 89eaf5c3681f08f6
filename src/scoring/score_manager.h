#pragma once

#include "core/event_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

// Keeps the score of a run. So far only whether the road has become a dangeroad since the run began
// or since its revive, which keeps the road generator from announcing a dangeroad twice.
class ScoreManager : public Engine::Component, public Engine::SingleInstance<ScoreManager> {
 public:
  bool IsDangeroad() const { return isDangeroad; }

  void Awake() override {
    if (!ClaimInstance()) return;
    hub = EventManager::Instance();
    if (!hub) return;
    hub->DangeroadCreated.Subscribe(this, &ScoreManager::OnDangeroadCreated);
    hub->Revive.Subscribe(this, &ScoreManager::OnRevive);
  }
  void OnDestroy() override {
    if (!hub) return;
    hub->DangeroadCreated.Unsubscribe(this, &ScoreManager::OnDangeroadCreated);
    hub->Revive.Unsubscribe(this, &ScoreManager::OnRevive);
    hub.Reset();
  }

 private:
  void OnDangeroadCreated() { isDangeroad = true; }
  // A revive restores the uncut road.
  void OnRevive() { isDangeroad = false; }

  bool isDangeroad = false;
  Engine::Ref<EventManager> hub;
};
