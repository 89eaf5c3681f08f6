/*
 * Works out where a view is drawn from and which way it looks, and keeps the camera in the world's
 * RenderList while enabled. The shake is added to a computed pose, never to the transform.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/render/camera_shake.h"
#include "platform/render/render_list.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

// Positive pitch looks down: at 45 degrees the level part shrinks to about 0.707 and y becomes
// about -0.707, so the length stays 1.
Vec3 LookingAlong(float yawDegrees, float pitchDegrees) {
  const double pitch = double(pitchDegrees) * 3.14159265358979323846 / 180.0;
  const Vec3 level = RotateByYaw(Vec3::Forward(), yawDegrees);
  const auto c = static_cast<float>(std::cos(pitch)), s = static_cast<float>(std::sin(pitch));
  return {level.x * c, -s, level.z * c};
}

}  // namespace

Vec3 Camera::Forward() const { return LookingAlong(GetTransform().Yaw(), Pitch); }

CameraPose Camera::DrawnPose() const {
  const CameraPose own{GetTransform().Position(), Forward()};
  const CameraShake* shake = Object().GetComponent<CameraShake>();
  const double now = GetWorld().Time();
  if (!shake || !shake->IsShaking(now)) return own;
  const ShakeOffset offset = shake->OffsetAt(now);
  // Offsets are added to the angles, not to the vector, so the result needs no normalising.
  return {own.eye + offset.position, LookingAlong(GetTransform().Yaw() + offset.yaw, Pitch + offset.pitch)};
}

void Camera::OnEnable() { GetWorld().System<RenderList>().Add(*this); }
void Camera::OnDisable() { GetWorld().System<RenderList>().Remove(*this); }

}  // namespace Engine
