/*
 * Builds interface tweens from a getter, a setter and an end value, passing the caller's options
 * on with a link to the component's object filled in.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Engine::Tween {

namespace {

// Only an empty link is replaced, so a link the caller chose stands.
TweenOptions LinkedTo(const Component& component, TweenOptions options) {
  if (options.link == ObjectHandle()) options.link = component.Object().Handle();
  return options;
}

}  // namespace

TweenHandle AnchoredPosition(RectTransform& rect, Vec2 end, float duration, TweenOptions options) {
  // The lambdas keep a bare pointer: the default link kills the tween with the object, but under
  // another link the rect must outlive the tween.
  RectTransform* r = &rect;
  return To([r] { return r->AnchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, end, duration,
            LinkedTo(rect, std::move(options)));
}

TweenHandle AnchorMax(RectTransform& rect, Vec2 end, float duration, TweenOptions options) {
  RectTransform* r = &rect;
  return To([r] { return r->AnchorMax(); }, [r](Vec2 a) { r->SetAnchorMax(a); }, end, duration,
            LinkedTo(rect, std::move(options)));
}

TweenHandle ColourOf(Graphic& graphic, Color end, float duration, TweenOptions options) {
  Graphic* g = &graphic;
  return To([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, end, duration,
            LinkedTo(graphic, std::move(options)));
}

}  // namespace Engine::Tween
