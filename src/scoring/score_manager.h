#pragma once

#include "core/event_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "scoring/traffic_lights_counter.h"

// Keeps the score of a run. So far only whether the road has become a dangeroad since the run began
// or since its revive, which keeps the road generator from announcing a dangeroad twice. The tap
// counters the session flow copies into its records are in place but nothing scores yet, so they
// read 0.
class ScoreManager : public Engine::Component, public Engine::SingleInstance<ScoreManager> {
 public:
  ::TrafficLightsCounter TrafficLightsCounter;

  int CurrentRoadScore() const { return 0; }
  bool IsBestScoreBeaten() const { return false; }
  int GreenTapsWholeSession() const { return 0; }
  int ImperfectTapsWholeSession() const { return 0; }
  int GreenTapsMaxStreak() const { return 0; }
  int ImperfectTapMaxStreak() const { return 0; }
  bool IsDangeroad() const { return isDangeroad; }
  int DangeroadTapsCurrentSession() const { return 0; }
  int DangeroadTapStreak() const { return 0; }
  int HypermodeTapsCurrentRoad() const { return 0; }
  int HypermodeTapMaxStreak() const { return 0; }
  int GreenTapsCurrentRoad() const { return 0; }
  int YellowTapsCurrentRoad() const { return 0; }
  int RedTapsCurrentRoad() const { return 0; }
  int CurrentScoreWholeSession() const { return 0; }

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
