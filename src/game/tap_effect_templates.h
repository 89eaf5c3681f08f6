#pragma once

#include <memory>

class RoadHighlighter;
namespace Engine {
class SceneObject;
class TemplateRegistry;
class TextureRecipes;
class World;
}  // namespace Engine

// The tap effects' sprites: the circle a graded tap spreads from the runner and the flash over the
// road ahead, both lying flat on the road's top face, drawn see-through from textures made here.
namespace Game::TapEffectTemplates {

inline constexpr const char* TapSuccess = "Prefabs/Effects/TapSuccess";
inline constexpr const char* Highlight = "Prefabs/Effects/RoadHighlight";
inline constexpr const char* CircleTexture = "TapCircle";
inline constexpr const char* HighlightTexture = "RoadHighlight";

// Once per world, before the game scene is first loaded.
void Register(Engine::TemplateRegistry& registry);
void RegisterTextures(Engine::TextureRecipes& recipes);
// The highlight's record, with its sprite and timing, for the asset registry.
std::shared_ptr<const RoadHighlighter> Highlighter();
// The manager riding with the runner at its feet, just above the flash, so the circles spread
// over it; at the origin's road top when there is no runner.
Engine::SceneObject& CreateManager(Engine::World& world, Engine::SceneObject* runner);

}  // namespace Game::TapEffectTemplates
