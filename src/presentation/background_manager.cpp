/*
 * Divides a road zone into equal sectors and tries to place one randomly picked, shifted, turned
 * and scaled template in each. Awake offers this object as the scenery provider and subscribes the
 * fog switch, which OnDestroy takes off again. The random stream is static, so each call carries
 * on where the last one stopped.
 */
#include "presentation/background_manager.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/game_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

void BackgroundManager::Awake() {
  if (!ClaimInstance()) return;
  Engine::Provided<RoadScenery>::Provide(*this, *this);
  hub = EventManager::Instance();
  if (hub) hub->PostGamePopupShown.Subscribe(this, &BackgroundManager::DisableFog);
}

void BackgroundManager::OnDestroy() {
  if (hub) hub->PostGamePopupShown.Unsubscribe(this, &BackgroundManager::DisableFog);
  hub.Reset();
}

void BackgroundManager::SpawnObjects(Engine::Vec3 zoneStart, bool isForward, float length) {
  // The negated comparison refuses a NaN length along with zero and negative ones, before the
  // division below.
  if (!layout.doSpawn || !(layout.minSectorLength > 0)) return;
  const Engine::Vec3 along = isForward ? Engine::Vec3::Forward() : Engine::Vec3::Right();
  const Engine::Vec3 side = isForward ? Engine::Vec3::Right() : Engine::Vec3::Forward();
  const float zone = length - layout.borderOffset;
  // Rounding up keeps sectors within minSectorLength: a zone of 25 with a limit of 10 gives 3
  // sectors of about 8.33, centred near 4.17, 12.5 and 20.83 before the random shift.
  const float sectors = std::ceil(zone / layout.minSectorLength);
  if (!(sectors >= 1)) return;
  const float sector = zone / sectors;

  const GameAssets* assets = GameAssets::I();
  const std::vector<std::string>* templates = assets ? &assets->Background : nullptr;
  const auto count = static_cast<int>(sectors);
  for (int i = 0; i < count; ++i) {
    // In this order, so a layout gives the same scenery for the same stream.
    const float a = sector * 0.5f + sector * static_cast<float>(i) +
                    random.Range(-layout.sectorPosInaccuracy, layout.sectorPosInaccuracy);
    Engine::Vec3 position = zoneStart + along * a + side * random.Range(layout.nearBorder, layout.distantBorder);
    position.y += random.Range(layout.minHeight, layout.maxHeight);
    const auto yaw = static_cast<float>(random.Next() % 360);
    const std::uint32_t pick = random.Next();
    const float scale = 1 + random.Range(-layout.scaleInaccuracy, layout.scaleInaccuracy);
    // Skipped only after every draw, so a missing or empty template list uses up as many random
    // numbers as a full one.
    if (!templates || templates->empty()) continue;
    const std::string& name = (*templates)[pick % templates->size()];
    Engine::SceneObject* object = GetWorld().Instantiate(name, position, yaw, &GetTransform());
    if (!object) continue;
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalScale(transform.LocalScale() * scale);
  }
}

void BackgroundManager::DisableFog() {
  if (Engine::SceneObject* fog = fogPlane.Get()) fog->SetActive(false);
}
