#pragma once

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PiecePool;

// One strip of road cut away by a yellow or red turn: it waits its turn, drops and goes back to
// the falling manager's pool.
class FallingPiece : public Engine::Component {
 public:
  static constexpr float FallDuration = 0.9f;
  // Spreads the falls so that the pieces of one cut do not drop in lockstep.
  static constexpr float FallInaccuracy = 0.2f;

  // Waits beforeFallTime seconds (a negative wait counts as none), then lets the piece fall. Run
  // it on the falling manager: the piece has no routines of its own and goes once fallen.
  Engine::Routine Setup(float beforeFallTime);

  // Where the piece goes once fallen; without one it is destroyed.
  void SetPool(PiecePool& home);

  // Every time the piece is shown it draws how long its fall will take, as a new piece would.
  void OnEnable() override;

 private:
  void Fall();
  void Disappear();

  float fallDuration = FallDuration;
  Engine::Ref<PiecePool> pool;
};
