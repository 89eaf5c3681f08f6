#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/math/vec2.h"
#include "platform/text/text_measure.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_geometry.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// One line of text placed in its rect by its alignment. Taps pass through it unless asked.
class Label : public Graphic {
 public:
  Label() : Graphic(false) {}

  const std::string& Text() const { return text; }
  void SetText(std::string utf8) {
    text = std::move(utf8);
    widthVersion = 0;
  }
  FontFace Face() const { return face; }
  void SetFace(FontFace value) {
    face = value;
    widthVersion = 0;
  }
  // The font's em size, in canvas units.
  float Size() const { return size; }
  void SetSize(float canvasUnits) {
    size = canvasUnits;
    widthVersion = 0;
  }
  HorizontalAlign HorizontalAlignment() const { return horizontal; }
  VerticalAlign VerticalAlignment() const { return vertical; }
  void SetAlignment(HorizontalAlign h, VerticalAlign v) {
    horizontal = h;
    vertical = v;
  }
  // Every digit as wide as the widest, so a counting figure does not jitter.
  bool TabularDigits() const { return tabularDigits; }
  void SetTabularDigits(bool value) {
    tabularDigits = value;
    widthVersion = 0;
  }

  // A copy of the text drawn first, offset (canvas units, y up) and in its own colour.
  void SetShadow(Color color, Vec2 offset);
  void ClearShadow() { hasShadow = false; }
  bool HasShadow() const { return hasShadow; }
  Color ShadowColor() const { return shadowColor; }
  Vec2 ShadowOffset() const { return shadowOffset; }

  // Where the drawn text lies in the rect's local frame, measured with the UI system's text
  // measure (the loaded fonts, or an estimate without them): the line's width and its ascent
  // plus descent.
  UIRect TextBounds() const;
  // Where the line's baseline starts, in the same frame; TextBounds is built on it.
  Vec2 BaselineLeft() const;

 private:
  friend class UISystem;
  Vec2 BaselineIn(const UIRect& rect) const;
  UIRect BoundsIn(const UIRect& rect) const;
  // The line's width, measured again only when the text, face, size, digits or the UI system's
  // measure changed: the window asks for every label at every frame, and kerning is a search per
  // pair of letters.
  float LineWidth() const;

  std::string text;
  FontFace face = FontFace::Body;
  float size = 48;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool tabularDigits = false;
  bool hasShadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{0, -4};
  mutable std::uint64_t widthVersion = 0;  // the measure version width is from; 0: none
  mutable float width = 0;
};

}  // namespace Engine
