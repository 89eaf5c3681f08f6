#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

// The game's view: a fixed angle looking down the zig-zag, which heads along +x and +z, so the
// road runs up the screen. It follows the runner split along that heading and across it. Along
// it the runner moves at the same speed whichever way it runs, so the view follows closely and
// never jerks at a turn; across it the runner swings at every turn, so the view drifts after it
// slowly and keeps the road's middle on screen.
class CameraFollow : public Engine::Component {
 public:
  // Per second: how quickly the view catches up along the heading and across it.
  float AlongRate = 6;
  float AcrossRate = 1.2f;
  // How far ahead of the runner the view looks, along the heading, so a tall screen shows the
  // road to come rather than the road behind.
  float Lead = 8;
  // From the eye to the point looked at.
  float Distance = 46;
  // A runner this far from the view's point has been put somewhere new (a new run): jump there.
  float SnapDistance = 40;

  // Makes the camera object of the game scene, with its look and this follow on it.
  static Engine::SceneObject& Create(Engine::World& world);

  // Where the view looks, on the road's top face.
  Engine::Vec3 Focus() const { return focus; }

  void LateUpdate(float dt) override;

 private:
  void PlaceCamera();

  Engine::Vec3 focus;
  bool placed = false;
};
