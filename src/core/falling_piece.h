#pragma once

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

// One strip of road cut away by a yellow or red turn: it waits its turn, drops and removes itself.
class FallingPiece : public Engine::Component {
 public:
  static constexpr float FallDuration = 0.9f;
  // Spreads the falls so that the pieces of one cut do not drop in lockstep.
  static constexpr float FallInaccuracy = 0.2f;

  // Waits beforeFallTime seconds (a negative wait counts as none), then lets the piece fall. Run
  // it on the falling manager: the piece has no routines of its own and removes itself once fallen.
  Engine::Routine Setup(float beforeFallTime);

  void Awake() override;

 private:
  void Disappear();

  Engine::TweenHandle fallTween;
};
