#pragma once

namespace Engine {
class TemplateRegistry;
}
namespace Game {
struct CharactersData;
}

// The characters' model templates, one per character under the name its data gives, built from
// the boxes of its look. Each carries the animation controller the runner drives.
namespace Game::CharacterTemplates {

// Once per world, before the game scene is first loaded.
void Register(Engine::TemplateRegistry& registry, const CharactersData& characters);

}  // namespace Game::CharacterTemplates
