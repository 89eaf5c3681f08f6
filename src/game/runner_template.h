#pragma once

class CharacterStats;
namespace Game {
struct RunnerProbes;
}
namespace Engine {
class SceneObject;
class TemplateRegistry;
class World;
}  // namespace Engine

// The runner's object templates: the runner itself, and a plain character model that stands in
// for the characters of the market until they exist.
namespace Game::RunnerTemplate {

inline constexpr const char* Runner = "Prefabs/Player";
inline constexpr const char* PlaceholderCharacter = "Characters/Placeholder";
// The child of the runner's Trail that hypermode shows while it is on.
inline constexpr const char* TrailEffect = "Streak";
// The runner's child that leaves a faint trail wherever it runs.
inline constexpr const char* RunTrail = "RunTrail";

// Once per world, before the game scene is first loaded; stats and probes are designer data.
void Register(Engine::TemplateRegistry& registry, const CharacterStats& stats, const RunnerProbes& probes);
// The runner standing on the first corner, which the road generator lays at the origin.
Engine::SceneObject* Create(Engine::World& world);

}  // namespace Game::RunnerTemplate
