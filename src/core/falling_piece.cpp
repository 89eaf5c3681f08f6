#include "core/falling_piece.h"

#include "platform/random.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace {
// Far enough below the road's top for the strip to have dropped out of sight.
constexpr float FallenHeight = -3;
}  // namespace

void FallingPiece::Awake() {
  const float inaccuracy = Engine::Random::Range(-FallInaccuracy, FallInaccuracy);
  fallTween = Engine::Tween::MoveLocalY(GetTransform(), FallenHeight, FallDuration + inaccuracy,
                                        {.ease = Engine::Ease::InQuad, .autoPlay = false,
                                         .onComplete = [this] { Disappear(); }});
}

Engine::Routine FallingPiece::Setup(float beforeFallTime) {
  // The handle, not the piece, is kept across the wait: only the handle knows whether the piece
  // (and its tween) is still there when the wait ends.
  Engine::TweenHandle fall = fallTween;
  // Without a delay the fall begins with the cut itself, so every later piece of the cut starts
  // exactly its delay after the first, not a frame less.
  if (beforeFallTime > 0) co_await Engine::Seconds(beforeFallTime);
  fall.Play();
}

void FallingPiece::Disappear() { GetWorld().Destroy(Object()); }
