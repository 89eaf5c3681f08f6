#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/corner_tile.h"
#include "core/game_difficulties.h"
#include "core/physics_layers.h"
#include "core/sequence.h"
#include "core/tile.h"
#include "core/tile_manager.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/game_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_body.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace Testing {

inline std::shared_ptr<const Sequence> FixedSequence(std::vector<float> segments) {
  return std::make_shared<const Sequence>(Sequence{false, std::move(segments)});
}
inline std::shared_ptr<const Sequence> RandomSequence(std::vector<float> segments) {
  return std::make_shared<const Sequence>(Sequence{true, std::move(segments)});
}

// The real game scene with the real templates and the shipped designer data; a test may lay its
// own sequences instead of the shipped ones.
class RoadSceneTest : public WorldTest {
 protected:
  Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());

  void UseSequences(SequenceList sequences) {
    data.road.difficulties.difficulty = Difficulties::Medium;
    data.road.difficulties.sequencesMedium = std::move(sequences);
  }

  // The scene as it stands before its first frame: managers in place, no road yet.
  void LoadScene() {
    Game::RegisterGameScene(world, data);
    world.LoadScene(Game::GameSceneName);
  }
  // The first frame lays the road.
  void StartScene() {
    LoadScene();
    world.Frame(FrameTime);
  }

  TileManager& Road() { return *TileManager::I(); }
  // Every live road while the runner is on the first.
  std::vector<TileManager::Road> Roads() { return Road().GetFollowingRoads(); }
  static CornerTile& CornerOf(const TileManager::Road& road) { return static_cast<CornerTile&>(*road[0]); }
  static Tile& TileOf(const TileManager::Road& road) { return *road[1]; }

  // A stand-in for the runner's body: the one trigger body of the scene.
  Engine::SceneObject& RunnerBody() {
    if (!body) {
      body = &world.CreateObject("RunnerBody");
      body->SetLayer(PhysicsLayers::Runner);
      body->GetTransform().SetPosition(Away);
      body->AddComponent<Engine::TriggerBody>();
      body->AddComponent<Engine::BoxCollider>().SetSize({0.5f, 1, 0.5f});
    }
    return *body;
  }
  // The body standing on the piece's top face, for one frame.
  void StandOn(const Engine::SceneObject& piece) {
    const Engine::Vec3 p = piece.GetTransform().Position();
    RunnerBody().GetTransform().SetPosition({p.x, TileManager::TileHeight * 0.5f + 0.5f, p.z});
    world.Frame(FrameTime);
  }
  void StepAway() {
    RunnerBody().GetTransform().SetPosition(Away);
    world.Frame(FrameTime);
  }

 private:
  static constexpr Engine::Vec3 Away{0, 100, 0};
  Engine::SceneObject* body = nullptr;
};

// The solid box of a piece, as the runner's rays see it.
inline Engine::BoxBounds SolidBounds(const Engine::SceneObject& piece) {
  for (const auto& component : piece.Components())
    if (auto* box = dynamic_cast<const Engine::BoxCollider*>(component.get()); box && !box->IsTrigger())
      return box->Bounds();
  ADD_FAILURE() << piece.Name() << " has no solid box";
  return {};
}

}  // namespace Testing
