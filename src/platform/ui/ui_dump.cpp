// The interface as tools and tests see it: what is on the screen, where, and what a tap there does.
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/storage/json.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

namespace {

std::string PathOf(const SceneObject& object) {
  const SceneObject* parent = object.Parent();
  return parent ? PathOf(*parent) + "/" + object.Name() : object.Name();
}

// Hundredths of a pixel: float noise such as 539.99994 would only get in a reader's way.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

Json::Value RectJson(const UIRect& rect) {
  return Json::Value::Array{Rounded(rect.x), Rounded(rect.y), Rounded(rect.width), Rounded(rect.height)};
}

}  // namespace

bool UISystem::IsWithin(int index, int ancestor) const {
  for (int at = index; at >= 0; at = nodes[static_cast<std::size_t>(at)].parent)
    if (at == ancestor) return true;
  return false;
}

std::string UISystem::DumpJson() {
  Refresh();
  ResolveGroups();
  Json::Value::Array elements;
  for (int index = 0; index < static_cast<int>(nodes.size()); ++index) {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    // Drawn fully transparent (a dimming switched off), or wholly outside its masks, is not on the
    // screen either.
    const bool seen = IsDrawn(node) && !IsClippedAway(node) && node.graphic &&
                      node.graphic->GetColor().a * node.alpha > 0;
    if (!seen && !node.button) continue;
    const RectTransform& rect = *node.rect;
    const UIRect onScreen = BoundsOf(rect.screenFromLocal, rect.rect);
    Json::Value element = Json::Value::MakeObject();
    element.Set("path", PathOf(rect.Object()));
    element.Set("rect", RectJson(onScreen));
    if (node.label) {
      element.Set("text", node.label->Text());
      element.Set("text_rect", RectJson(BoundsOf(rect.screenFromLocal, node.label->BoundsIn(rect.rect))));
    }
    // What of it a mask lets through: a reader judges only that part (a card half scrolled away).
    if (node.clipped) element.Set("clip", RectJson(node.clip));
    // Behind something drawn later that takes the taps there (a dialog's dimming, a card over it):
    // the player does not see it as part of the screen in front.
    if (const int front = TopmostAt(onScreen.Center()); front > index && !IsWithin(front, index))
      element.Set("covered", true);
    // A tap at its centre works the control it belongs to: not covered, not switched off.
    const int hit = TopmostAt(onScreen.Center());
    bool interactable = false, ignored = false;
    const Button* reached = hit >= 0 ? ButtonAt(hit, interactable) : nullptr;
    element.Set("taps", reached && interactable && reached == ButtonAt(index, ignored));
    elements.push_back(std::move(element));
  }
  // A label may hold broken UTF-8; the dump shows it replaced rather than failing.
  return Json::Serialize(Json::Value(std::move(elements)));
}

}  // namespace Engine
