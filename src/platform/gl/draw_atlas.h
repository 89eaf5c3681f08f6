#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/text/sdf_atlas.h"

namespace Engine {

class FontLibrary;

// The one texture everything flat is drawn from, so particles, texts and the interface share a
// draw: the fonts' distance-field glyphs in its upper rows, below them the particles' dot and a
// solid cell for plain rectangles. One channel: a field's value, or for the dot its coverage.
// Worked out on the CPU; the drawer uploads it whenever Revision moves on.
class DrawAtlas {
 public:
  static constexpr int Width = 1024;

  struct Region {
    Vec2 uvTopLeft, uvBottomRight;
  };

  DrawAtlas();

  // Makes the texture anew for other fonts (none: no glyphs), rasterising their glyphs if that
  // has not happened yet.
  void Update(const FontLibrary* fonts);
  const FontLibrary* Fonts() const { return fonts; }

  // Where a glyph's cell, given in the fonts' own atlas, lies in this texture.
  Vec2 GlyphUv(Vec2 fontUv) const { return {fontUv.x * glyphScale.x, fontUv.y * glyphScale.y}; }
  // A soft round dot whose value is its coverage, fading from its middle to its rim.
  const Region& Dot() const { return dot; }
  // A cell of the greatest value, for what is filled edge to edge.
  const Region& Solid() const { return solid; }

  int Height() const { return height; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }
  std::uint64_t Revision() const { return revision; }

 private:
  void Compose();
  Region RegionOf(const SdfAtlas::Cell& cell, float inset) const;

  const FontLibrary* fonts = nullptr;
  SdfAtlas own;  // the dot and the solid cell, below the glyphs
  SdfAtlas::Cell dotCell, solidCell;
  int glyphRows = 0;
  int height = 0;
  Vec2 glyphScale{1, 1};  // the fonts' atlas's size over this one's
  Region dot, solid;
  std::vector<std::uint8_t> pixels;
  std::uint64_t revision = 0;
};

}  // namespace Engine
