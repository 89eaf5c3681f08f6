#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_geometry.h"

namespace Engine {

class UISystem;

// The root of a UI tree: a portrait reference canvas scaled to fit the screen's safe area. The
// canvas rect is the safe area in canvas units, so a taller phone gets a taller canvas and a
// tablet a wider one, while nothing designed for the reference size leaves the screen. Its object
// gets a RectTransform of its own (added when it has none), which the canvas drives.
class Canvas : public Component {
 public:
  static constexpr Vec2 ReferenceResolution{1080, 1920};

  // Canvases draw in ascending order; ties in the order they were shown.
  int SortOrder() const { return sortOrder; }
  void SetSortOrder(int value);

  // Screen pixels per canvas unit.
  float Scale() const;
  // The safe area in canvas units: origin at its bottom-left, y up.
  UIRect CanvasRect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UISystem& System() const;

  int sortOrder = 0;
  mutable UISystem* system = nullptr;
};

}  // namespace Engine
