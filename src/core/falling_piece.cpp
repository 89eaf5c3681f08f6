#include "core/falling_piece.h"

#include "core/piece_pool.h"
#include "platform/random.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace {
// Far enough below the road's top for the strip to have dropped out of sight.
constexpr float FallenHeight = -3;
}  // namespace

void FallingPiece::SetPool(PiecePool& home) { pool = &home; }

void FallingPiece::OnEnable() { fallDuration = FallDuration + Engine::Random::Range(-FallInaccuracy, FallInaccuracy); }

Engine::Routine FallingPiece::Setup(float beforeFallTime) {
  // The handle, not the piece, is kept across the wait: only the handle knows whether the piece
  // is still there when the wait ends.
  const Engine::Ref<FallingPiece> piece = this;
  // Without a delay the fall begins with the cut itself, so every later piece of the cut starts
  // exactly its delay after the first, not a frame less.
  if (beforeFallTime > 0) co_await Engine::Seconds(beforeFallTime);
  if (piece) piece->Fall();
}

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
