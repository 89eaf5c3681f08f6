#include "game/scenery_templates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/fog_plane.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Game::SceneryTemplates {

namespace {

using Engine::MakeMaterial;
using Engine::MaterialPtr;
using Engine::MeshBuilder;
using Engine::SceneObject;
using Engine::Vec3;

// Face groups, which are also the indices of the decorations' materials.
enum Group { Rock, Ground, Bark, Needles, Crystal };

// The palette's cool half, so the scenery stays behind the road: lavender-indigo rock under a pale
// aqua ground, deep teal pines, lilac crystals. No green (the grades' colour), no ember or gold
// (the runner's and the rewards').
struct SceneryLook {
  std::vector<MaterialPtr> materials{
      MakeMaterial("SceneryRock", {0.40f, 0.41f, 0.66f}), MakeMaterial("SceneryGround", {0.66f, 0.86f, 0.85f}),
      MakeMaterial("SceneryBark", {0.30f, 0.30f, 0.52f}), MakeMaterial("SceneryNeedles", {0.20f, 0.52f, 0.56f}),
      MakeMaterial("SceneryCrystal", {0.78f, 0.76f, 0.97f})};
};

// Just under the road's bottom (2.5 below its centre): the islands' rocks and whatever falls fade
// into the sky's middle shade as they go deeper, and the deepest islands show only their tops.
constexpr float FogPlaneHeight = -3.5f;
constexpr float FogPlaneDepth = 9;
constexpr float FogPlaneStrength = 0.85f;
constexpr Engine::Color FogPlaneColour{0.62f, 0.80f, 0.87f};

// An island: a ground cap with a thin rim, over a rock that narrows to a point below.
void AddIsland(MeshBuilder& mesh, Vec3 centre, float radius, int sides, float depth) {
  mesh.AddCap(Ground, centre, sides, radius, centre.y, true);
  mesh.AddRingSide(Ground, centre, sides, radius, centre.y - 0.35f, radius, centre.y);
  mesh.AddRingSide(Rock, centre, sides, radius * 0.92f, centre.y - depth * 0.4f, radius, centre.y - 0.35f, 0.5f);
  mesh.AddRingSide(Rock, centre, sides, 0, centre.y - depth, radius * 0.92f, centre.y - depth * 0.4f, 0.5f);
}

void AddPine(MeshBuilder& mesh, Vec3 foot, float height) {
  mesh.AddRingSide(Bark, foot, 5, height * 0.06f, foot.y, height * 0.05f, foot.y + height * 0.25f);
  mesh.AddRingSide(Needles, foot, 7, height * 0.26f, foot.y + height * 0.2f, 0, foot.y + height * 0.7f);
  mesh.AddCap(Needles, foot, 7, height * 0.26f, foot.y + height * 0.2f, false);
  mesh.AddRingSide(Needles, foot, 7, height * 0.19f, foot.y + height * 0.5f, 0, foot.y + height, 0.5f);
  mesh.AddCap(Needles, foot, 7, height * 0.19f, foot.y + height * 0.5f, false, 0.5f);
}

// A four-sided double point along axis from base: a crystal leaning out of the rock.
void AddCrystal(MeshBuilder& mesh, Vec3 base, Vec3 axis, float length, float radius) {
  const Vec3 direction = axis / axis.Length();
  const Vec3 across = std::abs(direction.y) < 0.9f ? Vec3{-direction.z, 0, direction.x} : Vec3{1, 0, 0};
  const Vec3 u = across / across.Length();
  const Vec3 v{direction.y * u.z - direction.z * u.y, direction.z * u.x - direction.x * u.z,
               direction.x * u.y - direction.y * u.x};
  const Vec3 foot = base - direction * (length * 0.15f);
  const Vec3 tip = base + direction * length;
  const Vec3 waist = base + direction * (length * 0.55f);
  const Vec3 inside = base + direction * (length * 0.4f);
  Vec3 ring[4];
  for (int i = 0; i < 4; ++i) {
    const float angle = 1.5707963f * static_cast<float>(i);
    ring[i] = waist + u * (radius * std::cos(angle)) + v * (radius * std::sin(angle));
  }
  for (int i = 0; i < 4; ++i) {
    mesh.AddTriangle(Crystal, ring[i], ring[(i + 1) % 4], tip, inside);
    mesh.AddTriangle(Crystal, ring[i], ring[(i + 1) % 4], foot, inside);
  }
}

void AddBoulder(MeshBuilder& mesh, Vec3 foot, float radius, float height, int sides) {
  mesh.AddRingSide(Rock, foot, sides, radius, foot.y - 0.2f, radius * 0.8f, foot.y + height * 0.55f, 0.5f);
  mesh.AddRingSide(Rock, foot, sides, radius * 0.8f, foot.y + height * 0.55f, radius * 0.35f, foot.y + height);
  mesh.AddCap(Rock, foot, sides, radius * 0.35f, foot.y + height, true);
}

Engine::MeshPtr FloatingIslandMesh() {
  MeshBuilder mesh;
  AddIsland(mesh, {0, 0, 0}, 2.8f, 7, 5);
  AddIsland(mesh, {3.2f, -1.6f, 1.4f}, 1.2f, 6, 2.4f);
  return mesh.Build();
}

Engine::MeshPtr PineIslandMesh() {
  MeshBuilder mesh;
  AddIsland(mesh, {0, 0, 0}, 2.4f, 7, 4.2f);
  AddPine(mesh, {-0.6f, 0, -0.4f}, 3.8f);
  AddPine(mesh, {1.0f, 0, 0.5f}, 2.8f);
  AddPine(mesh, {-0.2f, 0, 1.3f}, 2.2f);
  return mesh.Build();
}

Engine::MeshPtr CrystalRockMesh() {
  MeshBuilder mesh;
  AddIsland(mesh, {0, 0, 0}, 2.2f, 6, 4);
  AddBoulder(mesh, {0, 0, 0}, 1.3f, 1.4f, 5);
  AddCrystal(mesh, {0.2f, 1.0f, 0.1f}, {0.2f, 1, 0.1f}, 2.6f, 0.38f);
  AddCrystal(mesh, {-0.5f, 0.7f, 0.3f}, {-0.7f, 1, 0.4f}, 1.8f, 0.3f);
  AddCrystal(mesh, {0.6f, 0.6f, -0.5f}, {0.6f, 1, -0.6f}, 1.5f, 0.26f);
  return mesh.Build();
}

Engine::MeshPtr BouldersMesh() {
  MeshBuilder mesh;
  AddIsland(mesh, {0, 0, 0}, 2.6f, 8, 3.6f);
  AddBoulder(mesh, {-0.7f, 0, -0.3f}, 1.2f, 1.6f, 6);
  AddBoulder(mesh, {0.9f, 0, 0.6f}, 0.8f, 1.0f, 5);
  AddBoulder(mesh, {0.3f, 0, -1.4f}, 0.5f, 0.6f, 5);
  return mesh.Build();
}

void RegisterDecoration(Engine::TemplateRegistry& registry, const char* name, Engine::MeshPtr mesh,
                        const std::shared_ptr<const SceneryLook>& look) {
  registry.Register(name, [mesh = std::move(mesh), look](SceneObject& root) {
    root.AddComponent<Engine::Renderer>(mesh, look->materials);
  });
}

}  // namespace

void Register(Engine::TemplateRegistry& registry) {
  // One look and one mesh of each kind for the world, whatever the number of copies.
  auto look = std::make_shared<const SceneryLook>();
  RegisterDecoration(registry, FloatingIsland, FloatingIslandMesh(), look);
  RegisterDecoration(registry, PineIsland, PineIslandMesh(), look);
  RegisterDecoration(registry, CrystalRock, CrystalRockMesh(), look);
  RegisterDecoration(registry, Boulders, BouldersMesh(), look);
}

Engine::SceneObject& CreateFogPlane(Engine::World& world) {
  SceneObject& plane = world.CreateObject("FogPlane");
  plane.GetTransform().SetPosition({0, FogPlaneHeight, 0});
  auto& fog = plane.AddComponent<Engine::FogPlane>();
  fog.FogColour = FogPlaneColour;
  fog.Depth = FogPlaneDepth;
  fog.MaxStrength = FogPlaneStrength;
  return plane;
}

}  // namespace Game::SceneryTemplates
