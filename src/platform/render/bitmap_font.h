#pragma once

#include <string_view>

#include "platform/render/texture_recipes.h"

namespace Engine {

// The one font of the game, made in code: capitals, digits and the few signs the game shows, each
// 5 × 7 pixels with a dark one-pixel rim so that light text reads on the light road. Lower case
// is drawn as capitals. The atlas also holds a soft round dot, so text and particles share one
// texture and one draw call.
namespace BitmapFont {

inline constexpr int GlyphWidth = 5;
inline constexpr int GlyphHeight = 7;
// Distance from one letter's left edge to the next's, in glyph pixels.
inline constexpr int Advance = GlyphWidth + 1;
// Each glyph's cell in the atlas holds the rimmed glyph (7 × 9) and a blank column and row, so
// filtering never bleeds a neighbour in.
inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 10;
inline constexpr int AtlasColumns = 16;
inline constexpr int AtlasSide = 128;

// A rectangle of the atlas in texture coordinates, v growing downward as rows are stored.
struct AtlasRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

bool HasGlyph(char c);
// The rimmed glyph's rectangle (GlyphWidth + 2 by GlyphHeight + 2 pixels); a character without a
// glyph gets the space's.
AtlasRect GlyphRect(char c);
AtlasRect DotRect();
// Width of a line in glyph pixels, from the first letter's left edge to the last one's right.
int LineWidth(std::string_view text);
// RGBA, AtlasSide on a side: white letters, a dark rim, a white dot; transparent elsewhere.
TexturePixels MakeAtlas();

}  // namespace BitmapFont

}  // namespace Engine
