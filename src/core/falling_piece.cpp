#include "core/falling_piece.h"

#include "core/piece_pool.h"
#include "platform/math/vec3.h"
#include "platform/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"

float FallingPiece::DrawFallDuration() { return FallDuration + Engine::Random::Range(-FallInaccuracy, FallInaccuracy); }

void FallingPiece::SetPool(PiecePool& home) { pool = &home; }

void FallingPiece::BeginFall(float duration) {
  fallDuration = duration;
  fromHeight = GetTransform().LocalPosition().y;
  fallen = 0;
}

bool FallingPiece::Drop(double dt) {
  // Within this much of its end a fall counts as over, so summed frame times cannot leave it a
  // hair short for one more frame.
  constexpr double EndTolerance = 1e-5;
  fallen += dt;
  const bool over = fallen >= fallDuration - EndTolerance;
  Engine::Transform& transform = GetTransform();
  Engine::Vec3 position = transform.LocalPosition();
  const float shaped = over ? 1 : Engine::Evaluate(Engine::Ease::InQuad, static_cast<float>(fallen / fallDuration));
  // The ends are written as they are: a lerp can miss them by a rounding.
  position.y = shaped == 0 ? fromHeight : shaped == 1 ? FallenHeight : Engine::Lerp(fromHeight, FallenHeight, shaped);
  transform.SetLocalPosition(position);
  if (over) Disappear();
  return over;
}

void FallingPiece::Disappear() {
  if (pool)
    pool->Give(Object());
  else
    GetWorld().Destroy(Object());
}
