#pragma once

#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Streak-driven bonus mode. So far only the runner's speed flag: hypermode may only switch on while
// the runner is back at its full speed, not while it stands or ramps up after a turn.
class Hypermode : public Engine::Component, public Engine::SingleInstance<Hypermode> {
 public:
  // Written by the runner's speed change; the runner never reads it.
  void SetIsEnoughSpeed(bool enough) { isEnoughSpeed = enough; }
  bool IsEnoughSpeed() const { return isEnoughSpeed; }

  void Awake() override { ClaimInstance(); }

 private:
  bool isEnoughSpeed = false;
};
