#pragma once

namespace Engine {
class TemplateRegistry;
class TextureRecipes;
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

// The road's floor texture, which the falling strips share.
inline constexpr const char* FloorTexture = "RoadFloor";

// Once per world, before the game scene is first loaded.
void Register(Engine::TemplateRegistry& registry);
// The recipe of the floor texture, into the world's recipes.
void RegisterTextures(Engine::TextureRecipes& recipes);

}  // namespace Game::RoadTemplates
