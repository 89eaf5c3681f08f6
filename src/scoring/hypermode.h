#pragma once

#include "core/event_args.h"
#include "core/runner_speed_listener.h"
#include "platform/events/event_list.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

class EventManager;
namespace Engine {
class SceneObject;
}

// The state of a long green streak, shown by a trail on the runner. The score keeper raises and
// clears the streak flag; hypermode is on exactly while it is set.
//
// The runner's speed flag is kept but does not gate hypermode: every graded turn stops the runner
// and ramps it up again, so a gate would switch hypermode off and on (and announce it again) at
// every green tap of the streak that keeps it going.
class Hypermode : public Engine::Component,
                  public Engine::SingleInstance<Hypermode>,
                  public RunnerSpeedListener {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<Hypermode>::Instance;

  // Raised each time hypermode switches on; nothing is raised when it ends.
  Engine::EventList<Hypermode> HypermodeActivated;

  // The trail is the runner's, and the runner is created after the managers.
  void SetTrailParticles(Engine::SceneObject* trail);

  bool IsEnoughStreak() const { return isEnoughStreak; }
  void SetIsEnoughStreak(bool enough);
  // Written by the runner's speed change: false when a change begins, true once it is at speed.
  void SetIsEnoughSpeed(bool enough) override;
  bool IsEnoughSpeed() const { return isEnoughSpeed; }
  bool IsHypermodeActive() const { return isHypermodeActive; }

  // The trail alone, without the flags or the event.
  void ActivateTrail();
  void DeactivateTrail();

  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckHypermodeState();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);

  Engine::ObjectHandle trailParticles;
  bool isEnoughSpeed = true;
  bool isEnoughStreak = false;
  bool isHypermodeActive = false;
  Engine::Ref<EventManager> hub;  // where the reset on losing is subscribed
};
