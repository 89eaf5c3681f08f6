#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

namespace {

// Past an end the content follows the finger with a give that stiffens: it never leaves more
// than a viewport's height behind.
float RubberBand(float overshoot, float viewportHeight) {
  if (viewportHeight <= 0) return 0;
  return (1 - 1 / (overshoot * 0.55f / viewportHeight + 1)) * viewportHeight;
}

// How much of the newest frame's speed a drag's speed takes in: smooth enough that one jittery
// frame before the release does not decide the glide.
constexpr float DragSpeedWeight = 0.8f;
// A spring back closer than this to its end (units, units a second) has arrived.
constexpr float SettledDistance = 0.5f;
constexpr float SettledSpeed = 10;

}  // namespace

float ScrollView::ScrollOffset() const { return content ? content->AnchoredPosition().y : 0; }

void ScrollView::SetScrollOffset(float offset) {
  SetOffset(std::clamp(offset, 0.0f, MaxOffset()));
  velocity = 0;
  moving = false;
}

float ScrollView::MaxOffset() const {
  const RectTransform* viewport = Object().GetComponent<RectTransform>();
  if (!content || !viewport) return 0;
  return std::max(0.0f, content->Rect().height - viewport->Rect().height);
}

void ScrollView::SetOffset(float offset) {
  if (!content || !std::isfinite(offset)) return;
  const Vec2 at = content->AnchoredPosition();
  if (at.y != offset) content->SetAnchoredPosition({at.x, offset});
}

float ScrollView::LocalY(Vec2 screenPixel) const {
  const RectTransform* viewport = Object().GetComponent<RectTransform>();
  Vec2 local;
  if (!viewport || !viewport->ScreenFromLocal().TryInverse(screenPixel, local)) return pressY;
  return local.y;
}

void ScrollView::BeginPress(Vec2 screenPixel) {
  pressed = true;
  dragging = false;
  pressY = LocalY(screenPixel);
  // A finger on gliding content catches it where it is.
  pressOffset = unboundedOffset = lastOffset = ScrollOffset();
  velocity = 0;
  moving = false;
}

bool ScrollView::PressMovedTo(Vec2 screenPixel) {
  if (!pressed) return false;
  const float y = LocalY(screenPixel);
  if (!dragging) {
    if (std::fabs(y - pressY) <= DragThreshold) return false;
    // The content starts from where the drag began, so it does not jump by the threshold.
    dragging = true;
    pressY = y;
    return true;
  }
  unboundedOffset = pressOffset + (y - pressY);
  const float max = MaxOffset();
  const RectTransform* viewport = Object().GetComponent<RectTransform>();
  const float viewportHeight = viewport ? viewport->Rect().height : 0;
  float offset = unboundedOffset;
  if (offset < 0) offset = -RubberBand(-offset, viewportHeight);
  if (offset > max) offset = max + RubberBand(offset - max, viewportHeight);
  SetOffset(offset);
  return true;
}

void ScrollView::EndPress() {
  if (!pressed) return;
  pressed = false;
  // A press that never moved leaves the content still; a drag leaves it to glide or spring back.
  moving = dragging;
  if (!dragging) velocity = 0;
  dragging = false;
}

void ScrollView::OnEnable() { GetWorld().System<UISystem>().MarkTreeChanged(); }

void ScrollView::OnDisable() {
  pressed = dragging = moving = false;
  velocity = 0;
  const float max = MaxOffset();
  // Hidden mid-spring, it comes back shown at rest within its ends.
  if (const float offset = ScrollOffset(); offset < 0 || offset > max) SetOffset(std::clamp(offset, 0.0f, max));
}

void ScrollView::Update(float dt) {
  if (dt <= 0) return;
  const float offset = ScrollOffset();
  if (dragging) {
    velocity = DragSpeedWeight * (offset - lastOffset) / dt + (1 - DragSpeedWeight) * velocity;
    lastOffset = offset;
    return;
  }
  if (!moving) return;
  const float max = MaxOffset();
  const float end = std::clamp(offset, 0.0f, max);
  if (offset != end) {
    // A critically damped spring towards the end, solved exactly for the step, so it neither
    // overshoots nor depends on the frame rate.
    const float omega = 2 / Elasticity;
    const float x = offset - end;
    const float decay = std::exp(-omega * dt);
    const float lead = (velocity + omega * x) * dt;
    const float nextX = (x + lead) * decay;
    velocity = (velocity - omega * lead) * decay;
    if (std::fabs(nextX) < SettledDistance && std::fabs(velocity) < SettledSpeed) {
      SetOffset(end);
      velocity = 0;
      moving = false;
      return;
    }
    // The spring may carry it back inside; the glide takes over from there.
    SetOffset(end + nextX);
    return;
  }
  velocity *= std::pow(DecelerationRate, dt);
  if (std::fabs(velocity) < StopSpeed) {
    velocity = 0;
    moving = false;
    return;
  }
  SetOffset(offset + velocity * dt);
}

}  // namespace Engine
