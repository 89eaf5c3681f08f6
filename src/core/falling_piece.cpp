#include "core/falling_piece.h"

#include "core/piece_pool.h"
#include "platform/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace {
// Far enough below the road's top for the strip to have dropped out of sight.
constexpr float FallenHeight = -3;
}  // namespace

void FallingPiece::SetPool(PiecePool& home) { pool = &home; }

void FallingPiece::OnEnable() { fallDuration = FallDuration + Engine::Random::Range(-FallInaccuracy, FallInaccuracy); }

// The tween is made only now, not with the piece: a cut shows dozens of pieces at once, and
// spreading their tweens over the falls keeps the cut's own frame light.
void FallingPiece::Fall() {
  Engine::Tween::MoveLocalY(GetTransform(), FallenHeight, fallDuration,
                            {.ease = Engine::Ease::InQuad, .onComplete = [this] { Disappear(); }});
}

void FallingPiece::Disappear() {
  if (pool)
    pool->Give(Object());
  else
    GetWorld().Destroy(Object());
}
