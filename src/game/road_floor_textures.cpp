#include "game/road_floor_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_recipes.h"

namespace Game::RoadFloorTextures {

namespace {

using Engine::Color;

constexpr Color Ground{0.97f, 0.94f, 0.88f};
// The road's indigo, a shade lighter, so the rim reads as part of the top and not of the side.
constexpr Color EdgeLine{0.40f, 0.41f, 0.62f};
constexpr Color LaneLine{0.78f, 0.77f, 0.80f};
constexpr float EdgeWidth = 0.045f;  // of the uncut road's width: about a fifth of a unit
constexpr float LaneHalfWidth = 0.009f;
constexpr float Lanes[] = {0.25f, 0.5f, 0.75f};
constexpr int Side = 256;

// At x across the uncut road, 0 and 1 its two edges. The same seen from either edge, so a road
// reached mirrored still meets its lines.
Color Across(float x) {
  if (std::min(x, 1 - x) < EdgeWidth) return EdgeLine;
  for (float lane : Lanes)
    if (std::abs(x - lane) < LaneHalfWidth) return LaneLine;
  return Ground;
}

Engine::TextureRecipe Painted(Color (*paint)(float, float)) {
  return {.pattern = Engine::TextureRecipe::Pattern::Painted, .size = Side, .paint = paint};
}

}  // namespace

// On a corner the lane at distance d from the outer sides is an L: it comes in at d across the
// road it is reached from and leaves at d across its own, so the corner shows lane min(du, dv).
void Register(Engine::TextureRecipes& recipes) {
  recipes.Register(Straight, Painted([](float u, float /*v*/) { return Across(u); }));
  recipes.Register(LeftCorner, Painted([](float u, float v) { return Across(std::min(u, v)); }));
  recipes.Register(RightCorner, Painted([](float u, float v) { return Across(std::min(1 - u, v)); }));
}

}  // namespace Game::RoadFloorTextures
