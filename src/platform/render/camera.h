#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

// Where a view is drawn from and the unit vector it looks along.
struct CameraPose {
  Vec3 eye;
  Vec3 forward;
};

// The view a backend draws: from its object's position, turned by the object's yaw and tilted
// down by Pitch. It also carries the light and the air of the scene, which belong to the view
// rather than to any surface.
class Camera : public Component {
 public:
  float Pitch = 45;        // degrees below the horizon
  float VerticalFov = 40;  // degrees
  float NearPlane = 0.5f;
  float FarPlane = 300;

  // The backdrop behind everything, as a vertical gradient of the screen.
  Color BackdropTop{0.85f, 0.85f, 0.85f};
  Color BackdropBottom{0.6f, 0.6f, 0.6f};
  // Surfaces fade into FogColour between these distances from the eye.
  Color FogColour{0.85f, 0.85f, 0.85f};
  float FogStart = 60;
  float FogEnd = 160;
  // A directional light (the direction it shines from) and the ambient light around it.
  Vec3 TowardLight{-0.3f, 1, -0.6f};
  Color LightColour{0.7f, 0.7f, 0.7f};
  Color Ambient{0.4f, 0.4f, 0.4f};

  // Unit vector the camera looks along.
  Vec3 Forward() const;
  // What a backend draws from now: the camera's own position and heading, moved by a
  // CameraShake on its object while one of its shakes runs, and exactly its own otherwise.
  CameraPose DrawnPose() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
