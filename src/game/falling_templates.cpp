#include "game/falling_templates.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/falling_piece.h"
#include "game/road_templates.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace Game::FallingTemplates {

namespace {

using Engine::MaterialPtr;

// Each template has a floor of its own, so the tiling of one kind of strip (along a corner, along
// a straight tile, turned along the next corner) can follow the cut without touching the others.
// They start with the road's floor colour: a strip looks like the road it was cut from.
struct FallingLook {
  MaterialPtr sides = Engine::MakeMaterial("FallingSides", {0.27f, 0.28f, 0.50f});
  std::vector<MaterialPtr> floors;

  FallingLook() {
    for (std::size_t i = 0; i < Names.size(); ++i)
      floors.push_back(Engine::MakeMaterial("FallingFloor" + std::to_string(i), {1, 0.95f, 0.88f},
                                            RoadTemplates::FloorTexture));
  }
};

}  // namespace

void Register(Engine::TemplateRegistry& registry) {
  auto look = std::make_shared<const FallingLook>();
  for (std::size_t i = 0; i < Names.size(); ++i) {
    registry.Register(Names[i], [look, i](Engine::SceneObject& root) {
      // The piece first, where the falling manager looks for it.
      root.AddComponent<FallingPiece>();
      root.AddComponent<Engine::Renderer>(Engine::MeshKind::Box,
                                          std::vector<MaterialPtr>{look->sides, look->floors[i]});
    });
  }
}

}  // namespace Game::FallingTemplates
