#include "platform/ui/rect_transform.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace Engine {

UISystem& RectTransform::System() const {
  if (!system) system = &GetWorld().System<UISystem>();
  return *system;
}

void RectTransform::Changed() { System().LayoutChanged(); }

void RectTransform::SetAnchorMin(Vec2 value) {
  anchorMin = value;
  Changed();
}

void RectTransform::SetAnchorMax(Vec2 value) {
  anchorMax = value;
  Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  Changed();
}

void RectTransform::SetPivot(Vec2 value) {
  pivot = value;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  anchoredPosition = value;
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 value) {
  sizeDelta = value;
  Changed();
}

void RectTransform::SetRotation(float degrees) {
  rotation = degrees;
  Changed();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  Changed();
}

void RectTransform::SetExtendsToScreenEdges(bool value) {
  extendsToScreenEdges = value;
  Changed();
}

void RectTransform::SetLookScale(float value) {
  if (value == lookScale) return;
  lookScale = value;
  Changed();
}

UIRect RectTransform::Rect() const {
  System().Resolve(*this);
  return rect;
}

const Affine2D& RectTransform::CanvasFromLocal() const {
  System().Resolve(*this);
  return canvasFromLocal;
}

const Affine2D& RectTransform::ScreenFromLocal() const {
  System().Resolve(*this);
  return screenFromLocal;
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
  const Affine2D& m = CanvasFromLocal();
  const Vec2 lo = rect.Min(), hi = rect.Max();
  return {m.Apply(lo), m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y})};
}

UIRect RectTransform::ScreenRect() const {
  return BoundsOf(ScreenFromLocal(), rect);
}

const RectTransform::Parts& RectTransform::FindParts() const {
  const auto& components = Object().Components();
  if (partsFoundAmong == components.size()) return parts;
  partsFoundAmong = components.size();
  parts = {};
  // The first of each kind, as GetComponent finds it, in one pass that skips this rect.
  for (const auto& component : components) {
    Component* c = component.get();
    if (c == this) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      if (parts.graphic) continue;
      parts.graphic = graphic;
      parts.image = dynamic_cast<const Image*>(graphic);
      parts.label = parts.image ? nullptr : dynamic_cast<const Label*>(graphic);
    } else if (auto* button = dynamic_cast<Button*>(c)) {
      if (!parts.button) parts.button = button;
    } else if (auto* fade = dynamic_cast<FadeGroup*>(c)) {
      if (!parts.fade) parts.fade = fade;
    }
  }
  return parts;
}

void RectTransform::OnEnable() { System().MarkTreeChanged(); }
void RectTransform::OnDisable() { System().MarkTreeChanged(); }

}  // namespace Engine
