/*
 * Ties a canvas to the world's UI system, which holds its scale and rect and is told when the
 * canvas appears, disappears or changes order.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& Canvas::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

void Canvas::SetSortOrder(int value) {
  // Setting the same order again leaves the tree unmarked.
  if (value == sortOrder) return;
  sortOrder = value;
  System().MarkTreeChanged();
}

float Canvas::Scale() const { return System().CanvasScale(); }
UIRect Canvas::CanvasRect() const { return System().CanvasRect(); }

void Canvas::Awake() {
  // An existing rect is reused, so its canvasRoot flag is set either way.
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  rect->canvasRoot = true;
}

void Canvas::OnEnable() { System().AddCanvas(*this); }
void Canvas::OnDisable() { System().RemoveCanvas(*this); }

}  // namespace Engine
