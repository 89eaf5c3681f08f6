#include "platform/ui/label.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Engine {

void Label::SetShadow(Color color, Vec2 offset) {
  shadowColor = color;
  shadowOffset = offset;
  hasShadow = true;
}

Vec2 Label::BaselineIn(const UIRect& rect, const TextMeasure& measure) const {
  const float width = measure.LineWidth(face, text, size, tabularDigits);
  const TextMetrics metrics = measure.Metrics(face, size);
  float x = rect.x;
  if (horizontal == HorizontalAlign::Center) x += (rect.width - width) * 0.5f;
  if (horizontal == HorizontalAlign::Right) x += rect.width - width;
  float y = rect.y + metrics.descent;  // bottom
  if (vertical == VerticalAlign::Middle) y = rect.y + (rect.height - metrics.ascent + metrics.descent) * 0.5f;
  if (vertical == VerticalAlign::Top) y = rect.y + rect.height - metrics.ascent;
  return {x, y};
}

UIRect Label::BoundsIn(const UIRect& rect, const TextMeasure& measure) const {
  const Vec2 baseline = BaselineIn(rect, measure);
  const TextMetrics metrics = measure.Metrics(face, size);
  return {baseline.x, baseline.y - metrics.descent, measure.LineWidth(face, text, size, tabularDigits),
          metrics.ascent + metrics.descent};
}

UIRect Label::TextBounds() const {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  return rect ? BoundsIn(rect->Rect(), System().Measure()) : UIRect{};
}

Vec2 Label::BaselineLeft() const {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  return rect ? BaselineIn(rect->Rect(), System().Measure()) : Vec2{};
}

}  // namespace Engine
