#pragma once

#include "platform/scene/provided.h"

// Hears whether the runner has settled at its target speed. Hypermode implements it.
class RunnerSpeedListener {
 public:
  static RunnerSpeedListener* Instance() { return Engine::Provided<RunnerSpeedListener>::Get(); }

  // False when a speed change begins, true once the runner is at speed.
  virtual void SetIsEnoughSpeed(bool enough) = 0;

 protected:
  ~RunnerSpeedListener() = default;
};
