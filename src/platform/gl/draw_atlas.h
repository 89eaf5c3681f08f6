#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/text/font_library.h"
#include "platform/text/sdf_atlas.h"
#include "platform/ui/sprite_atlas.h"

namespace Engine {

// The one texture everything flat is drawn from, so particles, texts and the interface share a
// draw: the fonts' distance-field glyphs in its upper rows, below them the particles' dot, a
// solid cell for plain rectangles and a distance field for each of the interface's shapes. One
// channel: a field's value, or for the dot its coverage. Worked out on the CPU; the drawer
// uploads it whenever Revision moves on.
class DrawAtlas {
 public:
  static constexpr int Width = 1024;
  // Texels of a rounded rect's corner region, and of a disc's radius: corners and rings stay
  // smooth magnified a few times.
  static constexpr int CornerTexels = 32;
  static constexpr int DiscTexels = 48;

  struct Region {
    Vec2 uvTopLeft, uvBottomRight;
  };
  // A shape's field (see ShapeField): its block, how deep its corner region or its disc's radius
  // goes in texels, and how its values change per texel.
  struct ShapeCell {
    SpriteShape shape;
    Region region;
    int extent = 0;
    float valuePerTexel = 0;
  };

  DrawAtlas();

  // Makes the texture anew for other fonts (none: no glyphs), with the glyphs they have drawn so
  // far, or for shapes registered since the last call.
  void Update(const FontLibrary* fonts, const SpriteAtlas* sprites = nullptr);
  // Takes in the glyphs the fonts have drawn since, as lines laid out needed them.
  void TakeNewGlyphs();
  const FontLibrary* Fonts() const { return fonts; }
  // The field of a sprite's shape; none for a plain rectangle (no sprite, an unknown one, a
  // rounded rect with neither radius nor softness), which is drawn from the solid cell.
  const ShapeCell* Shape(SpriteId id) const;

  // Where a glyph's cell, given in the fonts' own atlas, lies in this texture.
  Vec2 GlyphUv(Vec2 fontUv) const { return {fontUv.x * glyphScale.x, fontUv.y * glyphScale.y}; }
  // A soft round dot whose value is its coverage, fading from its middle to its rim.
  const Region& Dot() const { return dot; }
  // A cell of the greatest value, for what is filled edge to edge.
  const Region& Solid() const { return solid; }

  int Height() const { return height; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }
  std::uint64_t Revision() const { return revision; }
  // The rows the last revision changed, when it took in new glyphs and changed nothing else;
  // empty when it made the texture anew.
  FontLibrary::RowBand LastChangedRows() const { return lastChangedRows; }

 private:
  void MakeOwnCells(const SpriteAtlas* sprites);
  void Compose();
  Region RegionOf(const SdfAtlas::Cell& cell, float inset) const;

  const FontLibrary* fonts = nullptr;
  SdfAtlas own;  // the dot, the solid cell and the shapes, below the glyphs
  SdfAtlas::Cell dotCell, solidCell;
  std::vector<SdfAtlas::Cell> shapeBlocks;  // by sprite id; empty for a plain rectangle, shared by alike shapes
  std::vector<ShapeCell> shapes;
  const SpriteAtlas* shapesFrom = nullptr;  // and at which of its versions
  std::uint64_t shapesVersion = 0;
  int glyphRows = 0;
  int height = 0;
  Vec2 glyphScale{1, 1};  // the fonts' atlas's size over this one's
  Region dot, solid;
  std::vector<std::uint8_t> pixels;
  std::uint64_t revision = 0;
  std::size_t glyphsTaken = 0;  // of the fonts' drawn glyphs
  FontLibrary::RowBand lastChangedRows;
};

}  // namespace Engine
