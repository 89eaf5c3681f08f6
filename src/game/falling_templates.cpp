#include "game/falling_templates.h"

#include <cstddef>
#include <vector>

#include "core/falling_piece.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace Game::FallingTemplates {

namespace {

using Engine::MaterialPtr;

// The sides as the road's; each template's floor is the falling material of the piece its strips
// are cut from, so the tiling of one kind of strip can follow the cut without touching the others.
constexpr Engine::Color SidesColour{0.27f, 0.28f, 0.50f};

}  // namespace

void Register(Engine::TemplateRegistry& registry, const RoadMaterials& floors) {
  const MaterialPtr sides = Engine::MakeMaterial("FallingSides", SidesColour);
  for (std::size_t i = 0; i < Names.size(); ++i) {
    registry.Register(Names[i], [sides, floor = floors.FallingFloorOf(i)](Engine::SceneObject& root) {
      // The piece first, where the falling manager looks for it.
      root.AddComponent<FallingPiece>();
      root.AddComponent<Engine::Renderer>(Engine::MeshKind::Box, std::vector<MaterialPtr>{sides, floor});
    });
  }
}

}  // namespace Game::FallingTemplates
