#pragma once

#include "platform/math/vec3.h"
#include "platform/render/material.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PiecePool;
namespace Engine {
class Renderer;
}

// One of the circles a graded tap spreads on the road: it grows while it fades, then goes back to
// the pool it came from. A tap lays a train of them, one every SpawnInterval, each fainter and quicker to fade
// than the one before once the train would outlast OverallLiveMaxTime, so the whole train has
// faded at about that time after it began.
class TapSuccessIndicator final : public Engine::Component {
 public:
  static constexpr float FinalScale = 3;          // the circle grows to (3, 3, 1)
  static constexpr float CircleLiveTime = 0.7f;   // seconds of growth, and the longest fade
  static constexpr float SpawnInterval = 0.25f;   // seconds between circles
  static constexpr float OverallLiveMaxTime = 1;  // seconds by which the train should have faded
  // The alpha of a circle that fades for the whole CircleLiveTime.
  static constexpr float FullAlpha = 0.8f;

  // Lays `quantity` circles from `pool` (a pool of the asset registry's template) at pos, in
  // color's hue. The caller runs the routine on its own object, so the train stops if that object
  // goes.
  static Engine::Routine Create(Engine::Ref<PiecePool> pool, Engine::Vec3 pos, Engine::Color color, int quantity = 5);

  // Starts this circle: it fades from an alpha in proportion to currentFadeTime down to nothing
  // over that time, while it grows for CircleLiveTime, and then goes. A negative fade time
  // removes it at once.
  void Setup(float currentFadeTime, Engine::Color color);

  void Awake() override;

 private:
  // Back into the pool it was taken from, or destroyed when that pool is gone.
  void Go();

  Engine::Ref<Engine::Renderer> spriteRenderer;
  Engine::Ref<PiecePool> pool;
  // The copy of the template's material this circle fades, kept for its later uses.
  Engine::MaterialPtr fading;
};
