#pragma once

#include <memory>

#include "presentation/road_materials.h"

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

// The shared floor materials of the road and its falling strips, each with its floor texture.
RoadMaterials MakeMaterials();
// Once per world, before the game scene is first loaded; the pieces' floors are those of floors.
void Register(Engine::TemplateRegistry& registry, std::shared_ptr<const RoadMaterials> floors);

}  // namespace Game::RoadTemplates
