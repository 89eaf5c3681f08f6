/*
 * Turns a label's alignment and measured text into a baseline start and a box around the line,
 * both in the rect's local frame. They share one cached width, which setters that affect it drop
 * by zeroing its version; alignment is applied afresh on each call.
 */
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

float Label::LineWidth() const {
  const UISystem& ui = System();
  if (widthVersion != ui.MeasureVersion()) {
    width = ui.Measure().LineWidth(face, text, size, tabularDigits);
    widthVersion = ui.MeasureVersion();
  }
  return width;
}

Vec2 Label::BaselineIn(const UIRect& rect) const {
  const float width = LineWidth();
  const TextMetrics metrics = System().Measure().Metrics(face, size);
  float x = rect.x;
  // A line wider than the rect makes this negative, so it spills equally past both sides.
  if (horizontal == HorizontalAlign::Center) x += (rect.width - width) * 0.5f;
  if (horizontal == HorizontalAlign::Right) x += rect.width - width;
  float y = rect.y + metrics.descent;  // bottom
  // With height 100, ascent 40 and descent 10 the baseline sits 35 up, so the text spans 25 to 75,
  // centred.
  if (vertical == VerticalAlign::Middle) y = rect.y + (rect.height - metrics.ascent + metrics.descent) * 0.5f;
  if (vertical == VerticalAlign::Top) y = rect.y + rect.height - metrics.ascent;
  return {x, y};
}

UIRect Label::BoundsIn(const UIRect& rect) const {
  const Vec2 baseline = BaselineIn(rect);
  const TextMetrics metrics = System().Measure().Metrics(face, size);
  return {baseline.x, baseline.y - metrics.descent, LineWidth(), metrics.ascent + metrics.descent};
}

UIRect Label::TextBounds() const {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  return rect ? BoundsIn(rect->Rect()) : UIRect{};
}

Vec2 Label::BaselineLeft() const {
  const RectTransform* rect = Object().GetComponent<RectTransform>();
  return rect ? BaselineIn(rect->Rect()) : Vec2{};
}

}  // namespace Engine
