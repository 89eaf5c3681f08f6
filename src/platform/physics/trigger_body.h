#pragma once

#include "platform/scene/component.h"

namespace Engine {

class Physics;

// Marks a moving object whose own BoxColliders report entering and leaving trigger colliders
// (what a phone engine calls a kinematic rigid body). Only bodies are tested against triggers,
// so the road's many pieces never test against each other.
class TriggerBody final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  Physics* physics = nullptr;  // set while registered
};

}  // namespace Engine
