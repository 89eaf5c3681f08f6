#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PiecePool;

// One strip of road cut away by a yellow or red turn: the falling manager lets it drop in its
// turn, and once fallen it goes back to the manager's pool.
class FallingPiece : public Engine::Component {
 public:
  static constexpr float FallDuration = 0.9f;
  // Spreads the falls so that the pieces of one cut do not drop in lockstep.
  static constexpr float FallInaccuracy = 0.2f;

  // Drops the piece out of sight; once fallen it goes back to its pool.
  void Fall();

  // Where the piece goes once fallen; without one it is destroyed.
  void SetPool(PiecePool& home);

  // Every time the piece is shown it draws how long its fall will take, as a new piece would.
  void OnEnable() override;

 private:
  void Disappear();

  float fallDuration = FallDuration;
  Engine::Ref<PiecePool> pool;
};
