#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/text/text_measure.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_geometry.h"

namespace Engine {

class Graphic;

// One thing to draw, with its final placement on the screen and final colours (alpha multiplied
// by the fade groups above it, a pressed button's darkening applied).
struct UIDrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  // The item's local frame (canvas units scaled by the tree, y up) to screen pixels (y down).
  Affine2D screenFromLocal;
  // Screen pixels per local unit, for distance-field edge widths.
  float pixelsPerUnit = 1;
  // An image: the rect drawn (already cut to its fill amount). Text: its label's rect.
  UIRect localRect;
  // localRect's corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> corners{};
  // The masks above it (RectMask), intersected: only what lies inside, in screen pixels, is drawn.
  bool clipped = false;
  UIRect clip;
  // Colours at the top and bottom edge (the same unless the image has a gradient); text uses top.
  Color top, bottom;

  // Image only: the shape (invalid: a plain rectangle), already swapped for a pressed sprite.
  SpriteId sprite;

  // Text only: the line, laid out from baselineLeft in the local frame at size (local units).
  // A label's shadow is an item of its own, just before the label's.
  std::string_view text;
  FontFace face = FontFace::Body;
  float size = 0;
  bool tabularDigits = false;
  bool isShadow = false;
  Vec2 baselineLeft;
};

// What the interface draws, in draw order. Rebuilt only when asked, into the same storage.
class UIDrawList {
 public:
  const std::vector<UIDrawItem>& Items() const { return items; }
  bool Empty() const { return items.empty(); }

 private:
  friend class UISystem;
  std::vector<UIDrawItem> items;
};

}  // namespace Engine
