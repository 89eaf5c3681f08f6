#include "game/runner_template.h"

#include <vector>

#include "core/character_stats.h"
#include "core/physics_layers.h"
#include "core/player.h"
#include "core/tile_manager.h"
#include "game/data/designer_data.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_body.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world.h"

namespace Game::RunnerTemplate {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// The runner's body, from its feet on the road's top face: about as wide as the model.
constexpr Vec3 BodySize{0.5f, 1, 0.5f};

// A colour no road or scenery uses, so the runner reads at a glance.
constexpr Engine::Color CharacterColour{0.98f, 0.45f, 0.12f};
constexpr Engine::Color TrailColour{1, 1, 1, 0.5f};

SceneObject& AddChild(SceneObject& parent, const char* name, Vec3 localPosition) {
  SceneObject& child = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  child.GetTransform().SetLocalPosition(localPosition);
  return child;
}

// The probes are placed for a runner heading +x (its right-hand side is then -z); the Points
// parent turns them with the runner.
void BuildRunner(SceneObject& root, const CharacterStats& stats, const RunnerProbes& probes) {
  root.SetLayer(PhysicsLayers::Runner);
  // A trigger itself, so the probes' rays, which look at every layer, never find the runner's own
  // body under them.
  auto& body = root.AddComponent<Engine::BoxCollider>();
  body.SetIsTrigger(true);
  body.SetCenter({0, BodySize.y * 0.5f, 0});
  body.SetSize(BodySize);
  root.AddComponent<Engine::TriggerBody>();

  auto& player = root.AddComponent<Player>();
  player.SetStats(stats);
  player.SetWhatIsGround(PhysicsLayers::Ground);
  player.SetCharacterModelTemplate(PlaceholderCharacter);

  SceneObject& points = AddChild(root, "Points", {});
  player.Points = &points;
  player.FrontPoint = &AddChild(points, "FrontPoint", {probes.frontReach, probes.height, 0});
  player.MiddleUpPoint = &AddChild(points, "MiddleUpPoint", {0, probes.middleHeight, 0});
  player.BackPoint = &AddChild(points, "BackPoint", {-probes.backReach, probes.height, 0});
  player.RightPoint = &AddChild(points, "RightPoint", {0, probes.height, -probes.sideReach});
  player.LeftPoint = &AddChild(points, "LeftPoint", {0, probes.height, probes.sideReach});

  // Authored along its local z behind the runner and turned by yaw 90 while heading +x.
  SceneObject& trail = AddChild(root, "Trail", {});
  trail.GetTransform().SetYaw(90);
  SceneObject& streak = AddChild(trail, TrailEffect, {0, 0.02f, -0.75f});
  streak.GetTransform().SetLocalScale({0.3f, 0.02f, 1});
  streak.AddComponent<Engine::Renderer>(Engine::MeshKind::Box,
                                        std::vector<Engine::MaterialPtr>{Engine::MakeMaterial("Trail", TrailColour)});
  player.Trail = &trail;
}

void BuildPlaceholderCharacter(SceneObject& root, const Engine::MaterialPtr& look) {
  SceneObject& figure = AddChild(root, "Figure", {0, BodySize.y * 0.5f, 0});
  figure.GetTransform().SetLocalScale(BodySize);
  figure.AddComponent<Engine::Renderer>(Engine::MeshKind::Box, std::vector<Engine::MaterialPtr>{look});
  root.AddComponent<Engine::Animator>();
}

}  // namespace

void Register(Engine::TemplateRegistry& registry, const CharacterStats& stats, const RunnerProbes& probes) {
  registry.Register(Runner, [stats, probes](SceneObject& root) { BuildRunner(root, stats, probes); });
  auto look = Engine::MakeMaterial("Character", CharacterColour);
  registry.Register(PlaceholderCharacter, [look](SceneObject& root) { BuildPlaceholderCharacter(root, look); });
}

Engine::SceneObject* Create(Engine::World& world) {
  return world.Instantiate(Runner, {0, TileManager::TileHeight * 0.5f, 0});
}

}  // namespace Game::RunnerTemplate
