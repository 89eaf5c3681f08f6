#include "core/falling_piece.h"

#include "core/falling_manager.h"
#include "core/piece_pool.h"
#include "platform/math/vec3.h"
#include "platform/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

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
  // Quadratic easing in, as the tweens' InQuad; the end is written as it is, which a lerp can
  // miss by a rounding.
  const float progress = static_cast<float>(fallen / fallDuration);
  position.y = over ? FallenHeight : Engine::Lerp(fromHeight, FallenHeight, progress * progress);
  transform.SetLocalPosition(position);
  if (over) Disappear();
  return over;
}

void FallingPiece::OnDestroy() {
  if (FallingManager* manager = FallingManager::Instance()) manager->Forget(*this);
}

void FallingPiece::Disappear() {
  if (pool)
    pool->Give(Object());
  else
    GetWorld().Destroy(Object());
}
