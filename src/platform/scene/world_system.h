#pragma once

namespace Engine {

class SceneObject;

// Points in a frame where the engine's services step, in this order (see World::Frame).
// Input comes first, before any Start or Update: the interface takes the pointer there.
enum class FramePhase { Input, Routines, Tweens, Triggers, Effects };

// A service that lives with the world and steps with its frames: routines, tweens, physics.
// It hears when objects are hidden or destroyed so that what runs on them stops with them.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Step(FramePhase /*phase*/, float /*dt*/) {}
  virtual void OnObjectHidden(SceneObject& /*object*/) {}
  virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace Engine
