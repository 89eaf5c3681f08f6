/*
 * Packs the atlas's own cells on the CPU and joins them with the fonts' glyph pixels in one
 * buffer. Update rebuilds the own cells only when the sprites changed, then Compose lays out the
 * whole buffer and works out every region again, since each depends on the total height.
 * TakeNewGlyphs is the cheap path between rebuilds: it copies just the rows drawn since the count
 * in glyphsTaken. Both paths raise the revision when they change pixels.
 */
#include "platform/gl/draw_atlas.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/shape_fields.h"
#include "platform/text/font_library.h"

namespace Engine {

namespace {

constexpr int DotSide = 8;
constexpr int SolidSide = 4;

}  // namespace

DrawAtlas::DrawAtlas() : own(Width) {
  MakeOwnCells(nullptr);
  Compose();
}

void DrawAtlas::MakeOwnCells(const SpriteAtlas* sprites) {
  // Starting over discards every earlier placement, so Compose must follow before any region is
  // read again.
  own = SdfAtlas(Width);
  // A disc that fades to its edge, as particles have always looked.
  std::vector<std::uint8_t> values(std::size_t(DotSide) * DotSide);
  for (int y = 0; y < DotSide; ++y)
    for (int x = 0; x < DotSide; ++x) {
      const float dx = (float(x) + 0.5f) / DotSide * 2 - 1, dy = (float(y) + 0.5f) / DotSide * 2 - 1;
      // Falls with the squared distance from the middle: a texel beside the centre has 1 -
      // 0.03125, stored as 247, and a corner clamps to 0.
      const float fade = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
      values[std::size_t(y * DotSide + x)] = static_cast<std::uint8_t>(fade * 255.0f + 0.5f);
    }
  dotCell = own.Place(DotSide, DotSide);
  own.Put(dotCell, values.data());
  const std::vector<std::uint8_t> full(std::size_t(SolidSide) * SolidSide, 255);
  solidCell = own.Place(SolidSide, SolidSide);
  own.Put(solidCell, full.data());

  // Fields depend on little of a shape (a disc serves every circle and ring; a rounded square
  // only its corner's radius over its depth), so shapes alike share a block.
  struct Made {
    bool disc;
    float radius;
    SdfAtlas::Cell block;
    float valuePerTexel;
  };
  std::vector<Made> made;
  shapeBlocks.assign(sprites ? std::size_t(sprites->Count()) : 0, {});
  shapes.assign(shapeBlocks.size(), {});
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const SpriteShape& shape = sprites->Shape(SpriteId{int(i)});
    ShapeCell& cell = shapes[i];
    cell.shape = shape;
    const bool disc = shape.kind != SpriteShape::Kind::RoundedRect;
    // The corner region holds the radius and the soft edge, whichever reaches deeper.
    const float depth = std::max(shape.radius, shape.softness);
    // The block keeps its zero width, which is how Shape knows to return null for it.
    if (!disc && !(depth > 0)) continue;
    // Scaled to the block's texels: radius 8 with softness 16 gives 32 * 8 / 16 = 16, the same
    // field as radius 4 with softness 8.
    const float radius = disc ? 0 : float(CornerTexels) * std::max(shape.radius, 0.0f) / depth;
    cell.extent = disc ? DiscTexels : CornerTexels;
    auto same =
        std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.disc == disc && m.radius == radius; });
    if (same == made.end()) {
      const ShapeField field = disc ? DiscField(DiscTexels) : RoundedSquareField(CornerTexels, radius);
      const SdfAtlas::Cell block = own.Place(field.side, field.side);
      own.Put(block, field.values.data());
      same = made.insert(made.end(), {disc, radius, block, field.valuePerTexel});
    }
    shapeBlocks[i] = same->block;
    cell.valuePerTexel = same->valuePerTexel;
  }
}

void DrawAtlas::Update(const FontLibrary* fonts_, const SpriteAtlas* sprites) {
  const bool newShapes = sprites != shapesFrom || (sprites && sprites->Version() != shapesVersion);
  // Glyphs newly drawn by the same fonts do not count as a change here; TakeNewGlyphs brings those
  // in.
  if (fonts_ == fonts && !newShapes) return;
  fonts = fonts_;
  if (newShapes) {
    MakeOwnCells(sprites);
    shapesFrom = sprites;
    shapesVersion = sprites ? sprites->Version() : 0;
  }
  Compose();
}

const DrawAtlas::ShapeCell* DrawAtlas::Shape(SpriteId id) const {
  if (id.index < 0 || std::size_t(id.index) >= shapes.size() || shapeBlocks[std::size_t(id.index)].width == 0)
    return nullptr;
  return &shapes[std::size_t(id.index)];
}

DrawAtlas::Region DrawAtlas::RegionOf(const SdfAtlas::Cell& cell, float inset) const {
  // Needs glyphRows and height already set for the current layout, as own cells start below the
  // glyphs.
  const float top = float(glyphRows + cell.y);
  return {{(float(cell.x) + inset) / Width, (top + inset) / float(height)},
          {(float(cell.x + cell.width) - inset) / Width, (top + float(cell.height) - inset) / float(height)}};
}

void DrawAtlas::TakeNewGlyphs() {
  if (!fonts) return;
  const FontLibrary::RowBand band = fonts->RowsDrawnSince(glyphsTaken);
  if (band.Empty()) return;
  const SdfAtlas& glyphs = fonts->Atlas();
  const int glyphColumns = std::min(glyphs.Width(), Width);
  // Glyphs begin at row 0 here too, so a row keeps its number and the own cells stay untouched.
  for (int row = band.first; row < band.end; ++row)
    std::copy_n(glyphs.Pixels().begin() + std::ptrdiff_t(row) * glyphs.Width(), glyphColumns,
                pixels.begin() + std::ptrdiff_t(row) * Width);
  lastChangedRows = band;
  ++revision;
}

void DrawAtlas::Compose() {
  const SdfAtlas* glyphs = fonts ? &fonts->Atlas() : nullptr;
  // What the copy below holds already.
  glyphsTaken = 0;
  // Called only to move glyphsTaken forward; the returned band is dropped because all rows are
  // copied below.
  if (fonts) fonts->RowsDrawnSince(glyphsTaken);
  lastChangedRows = {};
  glyphRows = glyphs ? glyphs->Height() : 0;
  height = glyphRows + own.Height();
  pixels.assign(std::size_t(Width) * std::size_t(height), 0);
  const int glyphColumns = glyphs ? std::min(glyphs->Width(), Width) : 0;
  for (int row = 0; row < glyphRows; ++row)
    std::copy_n(glyphs->Pixels().begin() + std::ptrdiff_t(row) * glyphs->Width(), glyphColumns,
                pixels.begin() + std::ptrdiff_t(row) * Width);
  std::copy(own.Pixels().begin(), own.Pixels().end(), pixels.begin() + std::ptrdiff_t(glyphRows) * Width);
  // Glyphs 512 wide and 512 rows high in a texture 640 high scale by 0.5 and 0.8.
  glyphScale = {glyphs ? float(glyphs->Width()) / Width : 1, float(glyphRows) / float(height)};
  dot = RegionOf(dotCell, 0);
  // Inside by a texel, so filtering never reaches the blank around it.
  solid = RegionOf(solidCell, 1);
  for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i].region = RegionOf(shapeBlocks[i], 0);
  ++revision;
}

}  // namespace Engine
