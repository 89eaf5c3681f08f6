#pragma once

#include "platform/physics/box_bounds.h"
#include "platform/scene/component.h"

namespace Engine {

// What a trigger callback is handed: the collider on the other side. The road only needs boxes
// (BoxCollider), but callbacks speak of colliders so another shape would not change them.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    OnShapeChanged();
  }

  // The world-space box the collider covers now, read from the object's transform.
  virtual BoxBounds Bounds() const = 0;

 protected:
  Collider() = default;
  // Anything a cached copy of this collider depends on changed, apart from the transform.
  virtual void OnShapeChanged() = 0;

 private:
  bool isTrigger = false;
};

}  // namespace Engine
