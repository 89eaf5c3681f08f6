#include "platform/ui/rect_transform.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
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

namespace {

// What a class of component is to the interface. A failing dynamic cast walks the class's bases
// comparing type names, and a screen shown for the first time has hundreds of components to sort,
// so the casts are made once per class, on its first instance. Keyed by the type's identity
// only: a class seen under two type_info objects just has two entries saying the same.
struct PartKinds {
  bool graphic = false, image = false, label = false, button = false, fade = false, scroll = false;
};

PartKinds KindsOf(Component& component) {
  static std::unordered_map<const std::type_info*, PartKinds> known;  // the interface runs on one thread
  const std::type_info* type = &typeid(component);
  if (const auto found = known.find(type); found != known.end()) return found->second;
  PartKinds kinds;
  // A class is at most one of a graphic, a button, a fade group and a scroll view.
  if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
    kinds.graphic = true;
    kinds.image = dynamic_cast<Image*>(graphic) != nullptr;
    kinds.label = !kinds.image && dynamic_cast<Label*>(graphic) != nullptr;
  } else {
    kinds.button = dynamic_cast<Button*>(&component) != nullptr;
    kinds.fade = !kinds.button && dynamic_cast<FadeGroup*>(&component) != nullptr;
    kinds.scroll = !kinds.button && !kinds.fade && dynamic_cast<ScrollView*>(&component) != nullptr;
  }
  known.emplace(type, kinds);
  return kinds;
}

}  // namespace

const RectTransform::Parts& RectTransform::FindParts() const {
  const auto& components = Object().Components();
  if (partsFoundAmong == components.size()) return parts;
  partsFoundAmong = components.size();
  parts = {};
  // The first of each kind, as GetComponent finds it.
  for (const auto& component : components) {
    Component& c = *component;
    if (&c == this) continue;
    const PartKinds kinds = KindsOf(c);
    if (kinds.graphic && !parts.graphic) {
      parts.graphic = static_cast<Graphic*>(&c);
      if (kinds.image) parts.image = static_cast<const Image*>(&c);
      if (kinds.label) parts.label = static_cast<const Label*>(&c);
    }
    if (kinds.button && !parts.button) parts.button = static_cast<Button*>(&c);
    if (kinds.fade && !parts.fade) parts.fade = static_cast<FadeGroup*>(&c);
    if (kinds.scroll && !parts.scroll) parts.scroll = static_cast<ScrollView*>(&c);
  }
  return parts;
}

void RectTransform::OnEnable() { System().MarkTreeChanged(); }
void RectTransform::OnDisable() { System().MarkTreeChanged(); }

}  // namespace Engine
