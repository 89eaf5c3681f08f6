#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/single_instance.h"

// The runner. So far only its tap latch, which the corners clear as the runner leaves them.
class Player : public Engine::Behaviour, public Engine::SingleInstance<Player> {
 public:
  // A tap has been accepted since the runner last left a corner; further taps are ignored.
  bool TurnedOnCurrentLine = false;

  void Awake() override { ClaimInstance(); }
};
