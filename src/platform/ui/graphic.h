#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace Engine {

class UISystem;

// Something a UI object draws in its rect. An object has at most one; it needs a RectTransform.
class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  // Whether taps stop here (and reach the buttons above it) or pass through to what lies below.
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }

  // Showing and hiding its object is told to the interface by the object's RectTransform, and
  // without one the graphic is in no tree: a graphic has no OnEnable or OnDisable of its own, so a
  // screen shown or hidden does not call one for each of its images and labels.
  void Awake() override;

 protected:
  explicit Graphic(bool raycastTarget_) : raycastTarget(raycastTarget_) {}
  UISystem& System() const;

 private:
  Color color;
  bool raycastTarget;
  mutable UISystem* system = nullptr;
};

}  // namespace Engine
