#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PiecePool;

// One strip of road cut away by a yellow or red turn. The falling manager drops it in its turn,
// and once fallen it goes back to the manager's pool.
class FallingPiece final : public Engine::Component {
 public:
  static constexpr float FallDuration = 0.9f;
  // Spreads the falls so that the pieces of one cut do not drop in lockstep.
  static constexpr float FallInaccuracy = 0.2f;
  // Far enough below the road's top for the strip to have dropped out of sight.
  static constexpr float FallenHeight = -3;

  // How long one fall takes: drawn once for every showing of a piece, in the order the cut lays
  // its pieces out.
  static float DrawFallDuration();

  // Where the piece goes once fallen; without one it is destroyed.
  void SetPool(PiecePool& home);

  // From now on each Drop moves the piece down along the fall's curve, from where it stands.
  void BeginFall(float duration);
  // Moves the fall on by dt; once the fall is over the piece goes back to its pool and this
  // answers true.
  bool Drop(double dt);

  // Its manager lets go of it.
  void OnDestroy() override;

 private:
  void Disappear();

  Engine::Ref<PiecePool> pool;
  float fallDuration = FallDuration;
  float fromHeight = 0;
  double fallen = 0;  // seconds into the fall
};
