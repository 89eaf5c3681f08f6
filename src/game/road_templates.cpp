#include "game/road_templates.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/corner_tile.h"
#include "core/filler.h"
#include "core/perfect_zone.h"
#include "core/physics_layers.h"
#include "core/tile.h"
#include "game/road_floor_textures.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world.h"

namespace Game::RoadTemplates {

namespace {

using Engine::MakeMaterial;
using Engine::MaterialPtr;
using Engine::SceneObject;
using Engine::Vec3;

// How far the trigger box reaches above a piece's top face, in the unit box's local units: 1.5
// world units on a piece 5 high, enough to hold the runner's body standing on it.
constexpr float TriggerReach = 0.3f;
// The fillers of a template, before any cut sizes them: a thin strip flush against the corner.
constexpr float AuthoredFillerLength = 0.2f;
// Lifts the perfect-zone marker off the corner's top face so the two never fight when drawn.
constexpr float ZoneLift = 0.002f;

// The palette: an ivory road top with lane lines over deep indigo sides, under a pale sky; the
// runner's orange is the one warm colour. A corner's floor is a shade warmer than a straight
// tile's, so the turns read ahead.
constexpr Engine::Color SidesColour{0.27f, 0.28f, 0.50f};
constexpr Engine::Color FloorColour{1, 1, 1};
constexpr Engine::Color CornerFloorColour{1, 0.95f, 0.88f};

// Shared by every piece made from the templates, until a piece makes its own copy; the floors are
// the material keeper's.
struct RoadLook {
  MaterialPtr sides = MakeMaterial("RoadSides", SidesColour);
  MaterialPtr perfectZone = MakeMaterial("PerfectZone", {0.45f, 0.85f, 0.45f, 0.6f});
  std::shared_ptr<const RoadMaterials> floors;
};

void AddBox(SceneObject& object, const MaterialPtr& sides, const MaterialPtr& floor) {
  object.AddComponent<Engine::Renderer>(Engine::MeshKind::Box, std::vector<MaterialPtr>{sides, floor});
}

// The solid box the rays hit, and the trigger box that reaches above the top face.
void AddRoadColliders(SceneObject& object) {
  object.SetLayer(PhysicsLayers::Road);
  object.AddComponent<Engine::BoxCollider>();
  auto& trigger = object.AddComponent<Engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetCenter({0, TriggerReach * 0.5f, 0});
  trigger.SetSize({1, 1 + TriggerReach, 1});
}

// Each piece's own behaviour comes first on its object: the runner's rays and the road generator
// look for it there, and a look through the components stops at the first that fits.
void BuildStraightTile(SceneObject& root, const RoadLook& look) {
  root.AddComponent<Tile>();
  AddBox(root, look.sides, look.floors->TileFloorMat);
  AddRoadColliders(root);
}

// A strip that counts as road (the runner may stand on it) and is hidden until a cut opens its gap.
SceneObject& AddFiller(SceneObject& corner, const char* name, Vec3 localPosition, Vec3 localScale,
                       const MaterialPtr& sides, const MaterialPtr& floor) {
  SceneObject& filler = corner.GetWorld().CreateObject(name, &corner.GetTransform());
  filler.GetTransform().SetLocalPosition(localPosition);
  filler.GetTransform().SetLocalScale(localScale);
  filler.SetLayer(PhysicsLayers::Road);
  filler.AddComponent<Filler>();
  AddBox(filler, sides, floor);
  filler.AddComponent<Engine::BoxCollider>();
  filler.SetActive(false);
  return filler;
}

// The two corners differ in the side their back filler closes: a left corner is turned by yaw 90,
// so the road it is reached from (along +z) lies on its local +x side; a right corner's (along +x)
// on its local -x side. Both have their own road's tile on the local +z side.
void BuildCornerTile(SceneObject& root, const RoadLook& look, bool isLeft) {
  if (isLeft) root.GetTransform().SetLocalYaw(root.GetTransform().LocalYaw() + 90);
  auto& corner = root.AddComponent<CornerTile>();
  const RoadMaterials& floors = *look.floors;
  AddBox(root, look.sides, isLeft ? floors.CornerLeftFloorMat : floors.CornerRightFloorMat);
  AddRoadColliders(root);

  const float flush = (AuthoredFillerLength + 1) * 0.5f;
  corner.BackFiller = &AddFiller(root, "BackFiller", {isLeft ? flush : -flush, 0, 0},
                                 {AuthoredFillerLength, 1, 1}, look.sides,
                                 isLeft ? floors.BackFillerLeftFloorMat : floors.BackFillerRightFloorMat);
  corner.ForwardFiller =
      &AddFiller(root, "ForwardFiller", {0, 0, flush}, {1, 1, AuthoredFillerLength}, look.sides,
                 isLeft ? floors.ForwardFillerLeftFloorMat : floors.ForwardFillerRightFloorMat);

  SceneObject& zone = root.GetWorld().CreateObject("PerfectZone", &root.GetTransform());
  zone.GetTransform().SetLocalPosition({0, 0.5f + ZoneLift, 0});
  zone.AddComponent<Engine::Renderer>(Engine::MeshKind::FlatQuad, std::vector<MaterialPtr>{look.perfectZone});
  corner.PerfectZone = &zone.AddComponent<PerfectZone>();
}

}  // namespace

RoadMaterials MakeMaterials() {
  namespace Textures = RoadFloorTextures;
  RoadMaterials m;
  m.TileFloorMat = MakeMaterial("TileFloor", FloorColour, Textures::Straight);
  m.CornerLeftFloorMat = MakeMaterial("CornerLeftFloor", CornerFloorColour, Textures::LeftCorner);
  m.CornerRightFloorMat = MakeMaterial("CornerRightFloor", CornerFloorColour, Textures::RightCorner);
  m.BackFillerLeftFloorMat = MakeMaterial("BackFillerLeftFloor", CornerFloorColour, Textures::LeftCorner);
  m.BackFillerRightFloorMat = MakeMaterial("BackFillerRightFloor", CornerFloorColour, Textures::RightCorner);
  m.ForwardFillerLeftFloorMat = MakeMaterial("ForwardFillerLeftFloor", CornerFloorColour, Textures::LeftCorner);
  m.ForwardFillerRightFloorMat = MakeMaterial("ForwardFillerRightFloor", CornerFloorColour, Textures::RightCorner);
  // A strip looks like the piece it was cut from.
  m.LeftFalling0Mat = MakeMaterial("LeftFalling0", CornerFloorColour, Textures::LeftCorner);
  m.LeftFalling1Mat = MakeMaterial("LeftFalling1", CornerFloorColour, Textures::LeftCorner);
  m.LeftFalling2Mat = MakeMaterial("LeftFalling2", FloorColour, Textures::Straight);
  m.RightFalling0Mat = MakeMaterial("RightFalling0", CornerFloorColour, Textures::RightCorner);
  m.RightFalling1Mat = MakeMaterial("RightFalling1", CornerFloorColour, Textures::RightCorner);
  m.RightFalling2Mat = MakeMaterial("RightFalling2", FloorColour, Textures::Straight);
  return m;
}

void Register(Engine::TemplateRegistry& registry, std::shared_ptr<const RoadMaterials> floors) {
  // One look for the world: the templates of every scene load share the same materials.
  auto look = std::make_shared<RoadLook>();
  look->floors = std::move(floors);
  registry.Register(StraightTile, [look](SceneObject& root) { BuildStraightTile(root, *look); });
  registry.Register(LeftCornerTile, [look](SceneObject& root) { BuildCornerTile(root, *look, true); });
  registry.Register(RightCornerTile, [look](SceneObject& root) { BuildCornerTile(root, *look, false); });
}

}  // namespace Game::RoadTemplates
