#include "game/camera_follow.h"

#include <cmath>

#include "core/player.h"
#include "core/tile_manager.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace {

constexpr float InverseRoot2 = 0.70710678f;
// The zig-zag's heading and the direction across it, on the ground.
constexpr Engine::Vec3 Heading{InverseRoot2, 0, InverseRoot2};
constexpr Engine::Vec3 Across{InverseRoot2, 0, -InverseRoot2};
// Where the runner's feet are while it is on the road; a falling runner is let go of downward.
constexpr float RoadTop = TileManager::TileHeight * 0.5f;

float Dot(Engine::Vec3 a, Engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The share of the way to the target covered in dt at this rate, the same at any frame rate.
float Approach(float rate, float dt) { return 1.0f - std::exp(-std::max(rate, 0.0f) * std::max(dt, 0.0f)); }

}  // namespace

Engine::SceneObject& CameraFollow::Create(Engine::World& world) {
  Engine::SceneObject& object = world.CreateObject("MainCamera");
  object.GetTransform().SetYaw(45);  // looks along the heading
  auto& camera = object.AddComponent<Engine::Camera>();
  camera.Pitch = 52;
  camera.VerticalFov = 44;
  camera.NearPlane = 1;
  camera.FarPlane = 220;
  // A calm sky: pale at the top, where the far road fades into it, deeper below.
  camera.BackdropTop = {0.80f, 0.91f, 0.93f};
  camera.BackdropBottom = {0.42f, 0.67f, 0.79f};
  camera.FogColour = camera.BackdropTop;
  camera.FogStart = 45;
  camera.FogEnd = 110;
  // Light from behind the viewer's left, so the two side faces the view sees read apart.
  camera.TowardLight = {-0.35f, 1, -0.55f};
  camera.LightColour = {0.62f, 0.60f, 0.56f};
  camera.Ambient = {0.44f, 0.46f, 0.50f};
  object.AddComponent<CameraFollow>();
  // Shakes the drawn view only: the follow keeps placing the camera on its own path.
  object.AddComponent<Engine::CameraShake>();
  return object;
}

void CameraFollow::LateUpdate(float dt) {
  const Player* player = Player::Instance();
  if (!player) return;
  Engine::Vec3 target = player->GetTransform().Position();
  target.y = RoadTop;
  if (!std::isfinite(target.x) || !std::isfinite(target.z)) return;
  const Engine::Vec3 gap = target - focus;
  if (!placed || gap.Length() > SnapDistance) {
    focus = target;
    placed = true;
  } else {
    focus += Heading * (Dot(gap, Heading) * Approach(AlongRate, dt));
    focus += Across * (Dot(gap, Across) * Approach(AcrossRate, dt));
    focus.y = RoadTop;
  }
  PlaceCamera();
}

void CameraFollow::PlaceCamera() {
  const Engine::Camera* camera = Object().GetComponent<Engine::Camera>();
  if (!camera) return;
  const Engine::Vec3 lookAt = focus + Heading * Lead;
  GetTransform().SetPosition(lookAt - camera->Forward() * Distance);
}
