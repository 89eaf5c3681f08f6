#pragma once

#include <array>

namespace Engine {
class TemplateRegistry;
}

// The road's object templates. Every piece is a unit box scaled to its size, on the road layer,
// with a solid box for the runner's ground rays and a taller trigger box that the runner's body
// overlaps while it is over the piece; its renderer draws the sides with material 0 and the floor
// with material 1.
namespace Game::RoadTemplates {

inline constexpr const char* StraightTile = "Prefabs/Road/Tile";
// Turned by yaw 90 like a left tile, so its local x runs along world z.
inline constexpr const char* LeftCornerTile = "Prefabs/Road/LeftCornerTile";
inline constexpr const char* RightCornerTile = "Prefabs/Road/RightCornerTile";
// In the falling pieces' index order: the first, second and third piece of a row along x, then
// of a row along z.
inline constexpr std::array<const char*, 6> FallingPieces = {
    "Prefabs/Road/Fallings/0_RowX_First", "Prefabs/Road/Fallings/1_RowX_Second",
    "Prefabs/Road/Fallings/2_RowX_Third", "Prefabs/Road/Fallings/3_RowZ_First",
    "Prefabs/Road/Fallings/4_RowZ_Second", "Prefabs/Road/Fallings/5_RowZ_Third",
};

// Once per world, before the game scene is first loaded.
void Register(Engine::TemplateRegistry& registry);

}  // namespace Game::RoadTemplates
