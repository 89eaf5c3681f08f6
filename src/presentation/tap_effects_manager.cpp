/*
 * Answers a graded turn with a road flash, a train of circles and, for red and yellow, a camera
 * shake. Start stocks the two piece pools, OnPlayerTurned picks the colour and sets the effects
 * off, and PoolOf and Shake look up what they need and keep it in Refs for later turns.
 */
#include "presentation/tap_effects_manager.h"

#include <cmath>
#include <stdexcept>

#include "core/game_assets.h"
#include "core/piece_pool.h"
#include "core/player.h"
#include "core/tile_manager.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/render_list.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "presentation/road_highlighter.h"
#include "presentation/tap_success_indicator.h"

// The runner's event is class-level and outlives the scene.
void TapEffectsManager::Awake() { Player::PlayerTurned.Subscribe(this, &TapEffectsManager::OnPlayerTurned); }

// Stocked at the start, a loading moment anyway, so that no turn pays for making them.
void TapEffectsManager::Start() {
  const GameAssets* assets = GameAssets::I();
  if (!assets) return;
  if (assets->RoadHighlighter) PoolOf(highlights, assets->RoadHighlighter->highlightSprite).Stock(TrainsAtOnce);
  // A train shows at most as many circles at once as are laid within one circle's life.
  const int circlesAtOnce =
      static_cast<int>(std::ceil(TapSuccessIndicator::CircleLiveTime / TapSuccessIndicator::SpawnInterval));
  // Circles need a stock for each train: if 4 were alive at once in one train, 2 trains would
  // stock 8.
  if (!assets->TapSuccess.empty()) PoolOf(circles, assets->TapSuccess).Stock(TrainsAtOnce * circlesAtOnce);
}

void TapEffectsManager::OnDestroy() { Player::PlayerTurned.Unsubscribe(this, &TapEffectsManager::OnPlayerTurned); }

void TapEffectsManager::OnPlayerTurned(const PlayerTurnArgs& args) {
  Engine::Color color;
  bool shakes = false;
  switch (args.TapType()) {
    case TapType::Red:
      color = RedColor;
      shakes = true;
      break;
    case TapType::Yellow:
      color = YellowColor;
      shakes = true;
      break;
    case TapType::Green: color = GreenColor; break;
    case TapType::Initial: return;
    default: throw std::out_of_range("TapType");
  }

  const TileManager* tiles = TileManager::I();
  const GameAssets* assets = GameAssets::I();
  if (tiles && assets && assets->RoadHighlighter) {
    Engine::Vec3 center;
    const Engine::Vec2 shape = tiles->GetCurrentRoadShape(center);
    assets->RoadHighlighter->Create(PoolOf(highlights, assets->RoadHighlighter->highlightSprite), center, shape, color);
  } else {
    // Only the flash is given up here; the circles and the shake still follow.
    Engine::Log::Error("No road or road highlighter to flash at a tap");
  }
  Engine::Ref<PiecePool> circlePool;
  // Without a circle template the Ref stays empty, and the routine is started with it all the
  // same.
  if (assets && !assets->TapSuccess.empty()) circlePool = &PoolOf(circles, assets->TapSuccess);
  StartRoutine(TapSuccessIndicator::Create(circlePool, GetTransform().Position(), color, CircleCount));
  if (!shakes) return;
  if (Engine::CameraShake* shake = Shake())
    shake->ShakeOnce(ShakeMagnitude, ShakeRoughness, ShakeFadeInTime, ShakeFadeOutTime);
}

// The Ref comes in by reference so that the lookup fills the member itself. Once it is set,
// templateName is no longer looked at, so each Ref must stay with one template.
PiecePool& TapEffectsManager::PoolOf(Engine::Ref<PiecePool>& known, const std::string& templateName) {
  if (!known) known = &PiecePool::On(Object(), templateName);
  return *known;
}

Engine::CameraShake* TapEffectsManager::Shake() {
  // A lookup that finds no camera, or no shake on it, leaves the Ref empty, so the next red or
  // yellow turn tries again.
  if (!cameraShake) {
    const Engine::Camera* camera = GetWorld().System<Engine::RenderList>().MainCamera();
    cameraShake = camera ? camera->Object().GetComponent<Engine::CameraShake>() : nullptr;
  }
  return cameraShake.Get();
}
