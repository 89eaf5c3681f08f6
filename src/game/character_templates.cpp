#include "game/character_templates.h"

#include <cstddef>
#include <vector>

#include "game/data/designer_data.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world.h"

namespace Game::CharacterTemplates {

namespace {

// The authored models are about half a unit wide, which reads small on a road five wide from the
// game's camera; they are shown at this scale about the feet. The runner's collider is its own.
constexpr float FigureScale = 1.6f;

struct BuiltPart {
  CharacterPart part;
  // Shared by every copy of the model, as one authored material would be.
  Engine::MaterialPtr material;
};

void BuildModel(Engine::SceneObject& root, const std::vector<BuiltPart>& parts) {
  for (const BuiltPart& built : parts) {
    Engine::SceneObject& box = root.GetWorld().CreateObject(built.part.name, &root.GetTransform());
    box.GetTransform().SetLocalPosition(built.part.center * FigureScale);
    box.GetTransform().SetLocalScale(built.part.size * FigureScale);
    box.AddComponent<Engine::Renderer>(Engine::MeshKind::Box, std::vector<Engine::MaterialPtr>{built.material});
  }
  root.AddComponent<Engine::Animator>();
}

}  // namespace

void Register(Engine::TemplateRegistry& registry, const CharactersData& characters) {
  const auto& list = characters.list.GetCharacters();
  for (std::size_t i = 0; i < list.size() && i < characters.looks.size(); ++i) {
    std::vector<BuiltPart> parts;
    for (const CharacterPart& part : characters.looks[i].parts)
      parts.push_back({part, Engine::MakeMaterial(list[i].Name + "/" + part.name, part.color)});
    registry.Register(list[i].Model, [parts](Engine::SceneObject& root) { BuildModel(root, parts); });
  }
}

}  // namespace Game::CharacterTemplates
