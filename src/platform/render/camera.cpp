#include "platform/render/camera.h"

#include <cmath>

#include "platform/render/render_list.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Engine {

Vec3 Camera::Forward() const {
  const double pitch = double(Pitch) * 3.14159265358979323846 / 180.0;
  const Vec3 level = RotateByYaw(Vec3::Forward(), GetTransform().Yaw());
  const auto c = static_cast<float>(std::cos(pitch)), s = static_cast<float>(std::sin(pitch));
  return {level.x * c, -s, level.z * c};
}

void Camera::OnEnable() { GetWorld().System<RenderList>().Add(*this); }
void Camera::OnDisable() { GetWorld().System<RenderList>().Remove(*this); }

}  // namespace Engine
