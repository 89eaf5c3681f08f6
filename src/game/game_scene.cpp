#include "game/game_scene.h"

#include <memory>

#include "core/event_manager.h"
#include "core/falling_manager.h"
#include "core/game_assets.h"
#include "core/game_manager.h"
#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "game/camera_follow.h"
#include "game/character_templates.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/falling_templates.h"
#include "game/road_floor_textures.h"
#include "game/road_templates.h"
#include "game/runner_template.h"
#include "game/scenery_templates.h"
#include "game/score_popup_template.h"
#include "game/screens/screen_templates.h"
#include "game/tap_effect_templates.h"
#include "platform/render/texture_recipes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "presentation/background_manager.h"
#include "presentation/material_manager.h"
#include "quests/quest_manager.h"
#include "replay/run_recorder.h"
#include "scoring/daily_score_keeper.h"
#include "scoring/hypermode.h"
#include "scoring/score_manager.h"
#include "services/ads/ads_manager.h"
#include "services/audio/audio_manager.h"
#include "services/analytics/amplitude_manager.h"
#include "services/analytics/analytics_setup.h"
#include "services/analytics/fb_manager.h"

namespace Game {

namespace {

// The authored scene, in creation order: the order in which listeners subscribe to the hub, so
// keep it fixed. The hub comes first so every other manager finds it in its Awake, then the asset
// registry, which the road needs before its first frame, then the managers. The road generator
// subscribes to Revive before the runner, so a revived runner is placed on the restored corner.
void BuildGameScene(Engine::World& world, const std::shared_ptr<const DesignerData>& data,
                    const RoadMaterials& roadMaterials) {
  world.CreateObject("EventManager").AddComponent<EventManager>();

  auto& assets = world.CreateObject("GameAssets").AddComponent<GameAssets>();
  assets.tileTemplates = {RoadTemplates::StraightTile};
  assets.RightCornerTileTemplate = RoadTemplates::RightCornerTile;
  assets.LeftCornerTileTemplate = RoadTemplates::LeftCornerTile;
  assets.ScorePopupTemplate = ScorePopupTemplate::ScorePopup;
  assets.CharacterList = std::shared_ptr<const CharacterList>(data, &data->characters.list);
  assets.PopupAssets = ScreenTemplates::Popups();
  // Tap effects: the circles and the flash over the road.
  assets.TapSuccess = TapEffectTemplates::TapSuccess;
  assets.RoadHighlighter = TapEffectTemplates::Highlighter();

  world.CreateObject("GameManager")
      .AddComponent<GameManager>()
      .SetGameDifficulties(std::shared_ptr<const GameDifficulties>(data, &data->road.difficulties));
  world.CreateObject("QuestManager")
      .AddComponent<QuestManager>()
      .SetSlotsQuestDatas(std::shared_ptr<const Quests::Data::SlotsQuestDatas>(data, &data->quests));
  world.CreateObject("AudioManager").AddComponent<AudioManager>().SetSounds(data->sounds);
  world.CreateObject("AmplitudeManager").AddComponent<AmplitudeManager>();
  world.CreateObject("FBManager").AddComponent<FBManager>();
  world.CreateObject("AdsManager").AddComponent<AdsManager>().SetServiceSettings({data->ads.gameId, data->ads.testMode});
  // The screen flow with its canvas and every screen under it, hidden.
  ScreenTemplates::CreateCanvas(world);
  world.CreateObject("MaterialManager").AddComponent<MaterialManager>().SetMaterials(roadMaterials);
  // Scenery: the scatter's distances are designer data; the fog plane lies under the road.
  auto& background = world.CreateObject("BackgroundManager").AddComponent<BackgroundManager>();
  background.layout = data->scenery;
  background.fogPlane = SceneryTemplates::CreateFogPlane(world).Handle();
  world.CreateObject("ScoreManager").AddComponent<ScoreManager>().SetRules(data->scoring.rules);
  auto& hypermode = world.CreateObject("Hypermode").AddComponent<Hypermode>();
  auto& splitter = world.CreateObject("RoadSplitter").AddComponent<RoadSplitter>();
  splitter.SetTapTolerances(data->road.absoluteTapTolerance, data->road.relativeTapTolerance);
  splitter.SetTestHangover(data->road.testHangover);

  auto& tiles = world.CreateObject("TileManager").AddComponent<TileManager>();
  tiles.TileDisappearTime = data->road.tileDisappearTime;
  tiles.SetDangeroadThreshold(data->road.dangeroadThreshold);
  world.CreateObject("FallingManager")
      .AddComponent<FallingManager>()
      .SetBetweenFallsTime(data->road.betweenFallsTime);
  // After the road generator, whose road tells whether the run is on a day's road.
  world.CreateObject("DailyScoreKeeper").AddComponent<DailyScoreKeeper>();

  Engine::SceneObject* runner = RunnerTemplate::Create(world);
  hypermode.SetTrailParticles(runner ? runner->FindChild(RunnerTemplate::TrailEffect) : nullptr);
  // Tap effects: the only listener of the runner's PlayerTurned, riding with the runner.
  TapEffectTemplates::CreateManager(world, runner);
  // Last, so it follows the runner after everything else has moved in the frame.
  CameraFollow::Create(world);
  // Only listens, after everyone else.
  world.CreateObject("RunRecorder").AddComponent<RunRecorder>().SetDataHash(data->runDataHash);
}

}  // namespace

void RegisterGameScene(Engine::World& world, const DesignerData& data) {
  // The road's floors are made once: the material keeper of every load retiles the same ones.
  auto roadMaterials = std::make_shared<const RoadMaterials>(RoadTemplates::MakeMaterials());
  RoadTemplates::Register(world.Templates(), roadMaterials);
  RoadFloorTextures::Register(world.AppState<Engine::TextureRecipes>());
  TapEffectTemplates::Register(world.Templates());
  TapEffectTemplates::RegisterTextures(world.AppState<Engine::TextureRecipes>());
  FallingTemplates::Register(world.Templates(), *roadMaterials);
  SceneryTemplates::Register(world.Templates());
  RunnerTemplate::Register(world.Templates(), data.characterStats, data.runnerProbes);
  ScorePopupTemplate::Register(world.Templates(), data.scoring);
  CharacterTemplates::Register(world.Templates(), data.characters);
  Services::ConfigureAnalytics(world, data.analytics);
  auto shared = std::make_shared<const DesignerData>(data);
  ScreenTemplates::Register(world, shared);
  world.RegisterScene(GameSceneName,
                      [shared, roadMaterials](Engine::World& w) { BuildGameScene(w, shared, *roadMaterials); });
}

void RegisterGameScene(Engine::World& world) { RegisterGameScene(world, LoadDesignerData(LocateDataFolder())); }

}  // namespace Game
