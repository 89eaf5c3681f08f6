#include "platform/gl/draw_atlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/text/font_library.h"
#include "support/shipped_fonts.h"

namespace {

using Engine::DrawAtlas;
using Engine::Vec2;

int ValueAt(const DrawAtlas& atlas, Vec2 uv) {
  const int x = int(uv.x * DrawAtlas::Width), y = int(uv.y * float(atlas.Height()));
  return atlas.Pixels()[std::size_t(y * DrawAtlas::Width + x)];
}

// The glyphs keep their cells when the texture takes them in with its own cells below, those a
// line draws come in as the rows they changed, and a change of fonts makes it anew.
TEST(DrawAtlasTest, GlyphsKeepTheirCellsAboveTheDotAndTheSolidCell) {
  // Its own fonts, not the process's: whatever drew glyphs before must not have drawn these.
  const Engine::FontLibrary fonts(Testing::ShippedFontsFolder());
  DrawAtlas atlas;
  const std::uint64_t bare = atlas.Revision();
  atlas.Update(&fonts);
  EXPECT_GT(atlas.Revision(), bare);
  EXPECT_TRUE(atlas.LastChangedRows().Empty()) << "made anew";
  const std::uint64_t made = atlas.Revision();
  atlas.Update(&fonts);
  atlas.TakeNewGlyphs();
  EXPECT_EQ(atlas.Revision(), made) << "the same fonts again, and no glyph drawn, change nothing";

  const Engine::SdfAtlas& glyphs = fonts.Atlas();
  EXPECT_GT(atlas.Height(), glyphs.Height());
  std::vector<Engine::GlyphQuad> quads;
  fonts.LayoutLine(Engine::FontFace::Display, "Hg8", 40, false, {0, 0}, quads);
  atlas.TakeNewGlyphs();
  EXPECT_EQ(atlas.Revision(), made + 1);
  const Engine::FontLibrary::RowBand rows = atlas.LastChangedRows();
  for (const Engine::GlyphQuad& q : quads) {
    EXPECT_LE(rows.first, int(q.uvTopLeft.y * float(glyphs.Height())));
    EXPECT_GE(rows.end, int(q.uvBottomRight.y * float(glyphs.Height())));
    for (float across : {0.2f, 0.5f, 0.7f})
      for (float down : {0.1f, 0.5f, 0.9f}) {
        // A texel's middle, so rounding cannot pick its neighbour.
        const int x = int((q.uvTopLeft.x + (q.uvBottomRight.x - q.uvTopLeft.x) * across) * float(glyphs.Width()));
        const int y = int((q.uvTopLeft.y + (q.uvBottomRight.y - q.uvTopLeft.y) * down) * float(glyphs.Height()));
        const Vec2 uv{(float(x) + 0.5f) / float(glyphs.Width()), (float(y) + 0.5f) / float(glyphs.Height())};
        EXPECT_EQ(ValueAt(atlas, atlas.GlyphUv(uv)), glyphs.Pixels()[std::size_t(y * glyphs.Width() + x)]);
      }
  }

  // The dot is full in its middle and fades to nothing at its rim; the solid cell is full throughout.
  const DrawAtlas::Region dot = atlas.Dot(), solid = atlas.Solid();
  EXPECT_GT(dot.uvTopLeft.y, float(glyphs.Height()) / float(atlas.Height()));
  const Vec2 middle = (dot.uvTopLeft + dot.uvBottomRight) * 0.5f;
  EXPECT_GT(ValueAt(atlas, middle), 240);
  EXPECT_LT(ValueAt(atlas, dot.uvTopLeft + Vec2(0.1f / DrawAtlas::Width, 0.1f / float(atlas.Height()))), 10);
  for (Vec2 uv : {solid.uvTopLeft, solid.uvBottomRight - Vec2(0.01f / DrawAtlas::Width, 0.01f / float(atlas.Height()))})
    EXPECT_EQ(ValueAt(atlas, uv), 255);
}

}  // namespace

namespace {

// Many buttons share a look: shapes whose fields are alike share a block, so the texture stays
// small however many sprites the screens register; a new registration makes the texture anew.
TEST(DrawAtlasTest, ShapesWithAlikeFieldsShareABlock) {
  Engine::SpriteAtlas sprites;
  using Kind = Engine::SpriteShape::Kind;
  const auto panel = sprites.Register("Panel", {.radius = 40});
  const auto button = sprites.Register("Button", {.radius = 12});
  const auto shadow = sprites.Register("Shadow", {.radius = 40, .softness = 80});
  const auto dot = sprites.Register("Dot", {.kind = Kind::Circle});
  const auto ring = sprites.Register("Ring", {.kind = Kind::Ring, .thickness = 6});
  const auto plain = sprites.Register("Plain", {});
  DrawAtlas atlas;
  atlas.Update(nullptr, &sprites);
  auto block = [&](Engine::SpriteId id) { return atlas.Shape(id)->region.uvTopLeft; };
  EXPECT_EQ(block(panel), block(button)) << "sharp corners of any radius: one field";
  EXPECT_NE(block(panel), block(shadow));
  EXPECT_EQ(block(dot), block(ring));
  EXPECT_EQ(atlas.Shape(ring)->shape.thickness, 6) << "each keeps its own shape";
  EXPECT_EQ(atlas.Shape(plain), nullptr);
  EXPECT_EQ(atlas.Shape(Engine::SpriteId{}), nullptr);

  const std::uint64_t before = atlas.Revision();
  const auto later = sprites.Register("Later", {.radius = 10, .softness = 30});
  atlas.Update(nullptr, &sprites);
  EXPECT_GT(atlas.Revision(), before);
  ASSERT_NE(atlas.Shape(later), nullptr);
}

}  // namespace
