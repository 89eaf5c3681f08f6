#pragma once

namespace Engine {
class TextureRecipes;
}

// The road's floor textures, painted in code. A floor has an edge line along each side of the
// uncut road and lane lines between, so a cut shows at a glance: the side it took has lost its
// edge line and some lanes, the strip falling away carries them, and the lanes left tell how wide
// the road still is. Lines run along v, which a straight tile stretches over its length; on a
// corner they turn, each lane of the road it is reached from becoming the same lane of its own.
namespace Game::RoadFloorTextures {

// Across the road, u from the left-cut side.
inline constexpr const char* Straight = "RoadFloor";
// A left corner: u across its own road (from the outer side), v across the road it is reached
// from (from the outer side too).
inline constexpr const char* LeftCorner = "RoadFloorLeftCorner";
// A right corner: u across its own road from its inner side, v across the road it is reached from
// from its outer side.
inline constexpr const char* RightCorner = "RoadFloorRightCorner";

void Register(Engine::TextureRecipes& recipes);

}  // namespace Game::RoadFloorTextures
