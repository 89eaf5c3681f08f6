#pragma once

namespace Engine {
class SceneObject;
class TemplateRegistry;
class World;
}  // namespace Engine

// The decorations beside the road and the fog plane under it. Every decoration is a low-poly
// shape made in code once per world and shared by all its copies; its origin is the top of the
// ground it stands on, so the scatter's heights place that ground.
namespace Game::SceneryTemplates {

inline constexpr const char* FloatingIsland = "Prefabs/Background/Combined/FloatingIsland";
inline constexpr const char* PineIsland = "Prefabs/Background/Combined/PineIsland";
inline constexpr const char* CrystalRock = "Prefabs/Background/Combined/CrystalRock";
inline constexpr const char* Boulders = "Prefabs/Background/Combined/Boulders";

// Once per world, before the game scene is first loaded.
void Register(Engine::TemplateRegistry& registry);

// The fog lying under the road, in the scene being built: what sinks under it fades into the sky.
Engine::SceneObject& CreateFogPlane(Engine::World& world);

}  // namespace Game::SceneryTemplates
