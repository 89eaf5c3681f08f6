#pragma once

#include <string>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

class PiecePool;
namespace Engine {
class SceneObject;
}

// The coloured flash laid over the road ahead at a graded tap: a flat, resizable sprite that fades
// in, stays a moment, fades out and goes back to the pool it came from. A data asset, held by the
// asset registry: the sprite's template and the timing.
class RoadHighlighter {
 public:
  // The margin added around the highlighted shape, in world units per 100 of the sprite's pixels
  // per unit: the sprite's soft rim lies outside the road's edge, not over it.
  static constexpr float OffsetPer100 = 0.75f;

  // Its root carries a FlatQuad renderer, sliced so that the rim keeps its width at any size, and
  // a RoadFlash.
  std::string highlightSprite;
  // How many of the sprite's texture pixels make a world unit.
  float highlightPixelsPerUnit = 100;
  float appearDuration = 0.1f;     // seconds
  float stayDuration = 0.3f;
  float disappearDuration = 0.4f;

  // World units added to each side of the highlighted shape: m on both axes.
  float Margin() const { return OffsetPer100 * 100 / highlightPixelsPerUnit; }

  // A highlight from `pool` (a pool of highlightSprite) centred at position, lying flat, the size
  // of shape (its extents along world x and z) plus the margin, in color. Null, with an error
  // logged, when the template is missing or has no quad to show.
  Engine::SceneObject* Create(PiecePool& pool, Engine::Vec3 position, Engine::Vec2 shape, Engine::Color color) const;
};
