#include "game/game_scene.h"

#include <memory>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/road_templates.h"
#include "platform/scene/world.h"
#include "presentation/background_manager.h"
#include "presentation/material_manager.h"
#include "scoring/score_manager.h"

namespace Game {

namespace {

// The authored scene, in creation order: the order in which listeners subscribe to the hub, so
// keep it fixed. The hub comes first so every other manager finds it in its Awake, then the asset
// registry, which the road needs before its first frame, then the managers. The road generator
// subscribes to Revive before the runner, so a revived runner is placed on the restored corner.
void BuildGameScene(Engine::World& world, const std::shared_ptr<const DesignerData>& data) {
  world.CreateObject("EventManager").AddComponent<EventManager>();

  auto& assets = world.CreateObject("GameAssets").AddComponent<GameAssets>();
  assets.tileTemplates = {RoadTemplates::StraightTile};
  assets.RightCornerTileTemplate = RoadTemplates::RightCornerTile;
  assets.LeftCornerTileTemplate = RoadTemplates::LeftCornerTile;

  world.CreateObject("GameManager")
      .AddComponent<GameManager>()
      .SetGameDifficulties(std::shared_ptr<const GameDifficulties>(data, &data->road.difficulties));
  world.CreateObject("MaterialManager").AddComponent<MaterialManager>();
  world.CreateObject("BackgroundManager").AddComponent<BackgroundManager>();
  world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
  world.CreateObject("RoadSplitter")
      .AddComponent<RoadSplitter>()
      .SetTapTolerances(data->road.absoluteTapTolerance, data->road.relativeTapTolerance);

  auto& tiles = world.CreateObject("TileManager").AddComponent<TileManager>();
  tiles.TileDisappearTime = data->road.tileDisappearTime;
  tiles.SetDangeroadThreshold(data->road.dangeroadThreshold);

  world.CreateObject("Player").AddComponent<Player>();
}

}  // namespace

void RegisterGameScene(Engine::World& world, const DesignerData& data) {
  RoadTemplates::Register(world.Templates());
  auto shared = std::make_shared<const DesignerData>(data);
  world.RegisterScene(GameSceneName, [shared](Engine::World& w) { BuildGameScene(w, shared); });
}

void RegisterGameScene(Engine::World& world) { RegisterGameScene(world, LoadDesignerData(LocateDataFolder())); }

}  // namespace Game
