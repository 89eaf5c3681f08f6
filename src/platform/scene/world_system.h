#pragma once

namespace Engine {

class SceneObject;

// Points in a frame where the engine's services step, in this order (see World::Frame).
// Input comes first, before any Start or Update: the interface takes the pointer there.
enum class FramePhase { Input, Routines, Tweens, Triggers, Effects };
inline constexpr int FramePhaseCount = 5;

constexpr unsigned PhaseBit(FramePhase phase) { return 1u << static_cast<unsigned>(phase); }

// A service that lives with the world and steps with its frames: routines, tweens, physics.
// It hears when objects are hidden or destroyed so that what runs on them stops with them.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // The phases Step is called in (PhaseBit of each), asked once when the system is made, so a
  // frame costs a system nothing in phases it has no work in. Unless it says otherwise, every
  // phase but the input, which is the interface's.
  virtual unsigned StepPhases() const { return ~PhaseBit(FramePhase::Input); }
  virtual void Step(FramePhase /*phase*/, float /*dt*/) {}
  // Of the objects that asked for it (SceneObject::AskHiddenNotice).
  virtual void OnObjectHidden(SceneObject& /*object*/) {}
  virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace Engine
