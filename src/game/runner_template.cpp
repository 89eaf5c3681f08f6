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
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world.h"
#include "scoring/character_manager.h"

namespace Game::RunnerTemplate {

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// The runner's body, from its feet on the road's top face: what the road and the triggers feel.
constexpr Vec3 BodySize{0.5f, 1, 0.5f};
// What is seen is larger than what is felt, so the runner reads on a road five units wide.
constexpr Vec3 FigureSize{0.8f, 1.6f, 0.8f};

// A colour no road or scenery uses, so the runner reads at a glance.
constexpr Engine::Color CharacterColour{0.98f, 0.45f, 0.12f};
// The trails are warm like the runner, both fading as they shrink: a faint ember dust while
// running and a bright gold stream in hypermode. Both are born only as the runner covers ground,
// so a waiting runner leaves none.
constexpr Engine::ParticleSettings DustTrail{.EmissionRate = 0,
                                             .EmissionPerUnit = 2.5f,
                                             .Lifetime = 0.6f,
                                             .StartSize = 0.32f,
                                             .EndSize = 0.04f,
                                             .StartColor = {1, 0.62f, 0.30f, 0.45f},
                                             .EndColor = {1, 0.80f, 0.55f, 0},
                                             .Velocity = {0, 0.25f, 0},
                                             .VelocitySpread = {0.2f, 0.1f, 0.2f},
                                             .MaxParticles = 48};
constexpr Engine::ParticleSettings StreakTrail{.EmissionRate = 0,
                                               .EmissionPerUnit = 7,
                                               .Lifetime = 0.55f,
                                               .StartSize = 0.55f,
                                               .EndSize = 0.1f,
                                               .StartColor = {1, 0.86f, 0.35f, 0.95f},
                                               .EndColor = {1, 0.45f, 0.15f, 0},
                                               .Velocity = {0, 0.6f, 0},
                                               .VelocitySpread = {0.5f, 0.3f, 0.5f},
                                               .MaxParticles = 96};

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
  // The runner wears the character the player chose in the market, asked when the runner is made
  // (the scene's asset registry holds the list by then); a scene without a character list (or a
  // stored choice not in it) still gets a runner to see.
  player.SetCharacterModel([] {
    const CharacterData* selected = CharacterManager::SelectedCharacterData();
    return selected ? selected->Model : std::string(PlaceholderCharacter);
  });

  SceneObject& points = AddChild(root, "Points", {});
  player.Points = &points;
  player.FrontPoint = &AddChild(points, "FrontPoint", {probes.frontReach, probes.height, 0});
  player.MiddleUpPoint = &AddChild(points, "MiddleUpPoint", {0, probes.middleHeight, 0});
  player.BackPoint = &AddChild(points, "BackPoint", {-probes.backReach, probes.height, 0});
  player.RightPoint = &AddChild(points, "RightPoint", {0, probes.height, -probes.sideReach});
  player.LeftPoint = &AddChild(points, "LeftPoint", {0, probes.height, probes.sideReach});

  // Authored along its local z behind the runner and turned by yaw 90 while heading +x; the
  // particles, once born, stay where they were left, so they trail whatever the heading.
  SceneObject& trail = AddChild(root, "Trail", {});
  trail.GetTransform().SetYaw(90);
  SceneObject& streak = AddChild(trail, TrailEffect, {0, 0.25f, 0});
  streak.AddComponent<Engine::ParticleSystem>(StreakTrail).SetSeed(7);

  SceneObject& dust = AddChild(root, RunTrail, {0, 0.08f, 0});
  dust.AddComponent<Engine::ParticleSystem>(DustTrail).SetSeed(3);
  player.Trail = &trail;
}

void BuildPlaceholderCharacter(SceneObject& root, const Engine::MaterialPtr& look) {
  SceneObject& figure = AddChild(root, "Figure", {0, FigureSize.y * 0.5f, 0});
  figure.GetTransform().SetLocalScale(FigureSize);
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
