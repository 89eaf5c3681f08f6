#pragma once

#include "platform/math/vec2.h"

namespace Engine {

// Where one laid-out glyph's distance-field cell is drawn, in the units the text was laid out in
// (y up), and where that cell lies in the atlas (v grows downward, as the atlas's rows are stored).
struct GlyphQuad {
  Vec2 bottomLeft, topRight;
  Vec2 uvTopLeft, uvBottomRight;
};

}  // namespace Engine
