#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/icons.h"
#include "platform/text/utf8.h"
#include "support/shipped_fonts.h"

namespace {

using Engine::FontFace;
using Engine::FontLibrary;
using Engine::GlyphQuad;

const FontLibrary& Fonts() {
  static const std::shared_ptr<const FontLibrary> fonts = FontLibrary::Load(Testing::ShippedFontsFolder());
  return *fonts;
}

class FaceTest : public ::testing::TestWithParam<FontFace> {};

std::string FaceName(const ::testing::TestParamInfo<FontFace>& info) {
  switch (info.param) {
    case FontFace::Display: return "Display";
    case FontFace::Body: return "Body";
    case FontFace::Icons: return "Icons";
  }
  return "Unknown";
}

// What the face is for: text for the display and body faces, symbols for the icon face.
std::string SampleOf(FontFace face) {
  return face == FontFace::Icons ? std::string(Engine::Icons::Play) + " " + Engine::Icons::Coin : "Best 1280";
}

TEST_P(FaceTest, MetricsAndWidthsGrowWithTheSize) {
  const FontFace face = GetParam();
  const Engine::TextMetrics em = Fonts().Metrics(face, 1);
  EXPECT_GT(em.ascent, 0.5f);
  EXPECT_LT(em.ascent, 1.5f);
  EXPECT_GT(em.descent, 0.05f);
  EXPECT_GE(em.lineHeight, em.ascent + em.descent - 1e-6f);
  EXPECT_GT(Fonts().CapHeight(face, 1), 0.4f);
  EXPECT_LE(Fonts().CapHeight(face, 1), em.ascent);

  const Engine::TextMetrics big = Fonts().Metrics(face, 96);
  EXPECT_FLOAT_EQ(big.lineHeight, em.lineHeight * 96);
  const std::string sample = SampleOf(face);
  const float width = Fonts().LineWidth(face, sample, 1, false);
  float characters = 0;
  Engine::Utf8Reader reader(sample);
  for (char32_t c = 0; reader.Next(c);) ++characters;
  EXPECT_GT(width, 0.2f * characters) << "between a fifth of an em and an em a character";
  EXPECT_LT(width, 1.0f * characters);
  EXPECT_NEAR(Fonts().LineWidth(face, sample, 96, false), width * 96, width * 96 * 1e-5f);
  EXPECT_EQ(Fonts().LineWidth(face, "", 96, false), 0);
}

// The quads of a line lie between its pen's start and where LineWidth says it ends (give or take
// a field's padding outside and a side bearing inside), stand on the baseline and take their
// cells from inside the atlas.
TEST_P(FaceTest, LaidOutQuadsSpanTheMeasuredLine) {
  const FontFace face = GetParam();
  const std::string sample = SampleOf(face);
  const float size = 56, width = Fonts().LineWidth(face, sample, size, true);
  std::vector<GlyphQuad> quads = {GlyphQuad{}};  // appended to, never cleared
  Fonts().LayoutLine(face, sample, size, true, {100, 200}, quads);
  ASSERT_GE(quads.size(), 3u);
  EXPECT_EQ(quads.front().topRight.x, 0) << "what the list held stays";
  const float padding = float(Engine::SdfAtlas::Spread) / 40 * size, bearing = 0.25f * size;
  EXPECT_GE(quads[1].bottomLeft.x, 100 - padding);
  EXPECT_LE(quads[1].bottomLeft.x, 100 + bearing);
  EXPECT_LE(quads.back().topRight.x, 100 + width + padding);
  EXPECT_GE(quads.back().topRight.x, 100 + width - bearing);
  for (std::size_t i = 1; i < quads.size(); ++i) {
    const GlyphQuad& q = quads[i];
    EXPECT_LT(q.bottomLeft.x, q.topRight.x);
    EXPECT_LT(q.bottomLeft.y, 200) << "the padding reaches below the baseline";
    EXPECT_GT(q.topRight.y, 200 + size * 0.3f);
    EXPECT_GE(q.uvTopLeft.x, 0);
    EXPECT_GE(q.uvTopLeft.y, 0);
    EXPECT_LE(q.uvBottomRight.x, 1);
    EXPECT_LE(q.uvBottomRight.y, 1);
    EXPECT_LT(q.uvTopLeft.x, q.uvBottomRight.x);
    EXPECT_LT(q.uvTopLeft.y, q.uvBottomRight.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest, ::testing::Values(FontFace::Display, FontFace::Body, FontFace::Icons),
                         FaceName);

// A counting figure must not jitter: with tabular digits every digit takes the widest's room.
TEST(FontLibraryTest, TabularDigitsAllTakeTheSameWidth) {
  for (FontFace face : {FontFace::Display, FontFace::Body}) {
    const float eights = Fonts().LineWidth(face, "888", 100, true);
    for (const char* figure : {"111", "000", "147", "909", "321"})
      EXPECT_FLOAT_EQ(Fonts().LineWidth(face, figure, 100, true), eights) << figure;
    EXPECT_LT(Fonts().LineWidth(face, "111", 100, false), Fonts().LineWidth(face, "000", 100, false))
        << "proportional digits are narrower where the glyph is";
  }
  // A narrow digit sits in the middle of its room.
  std::vector<GlyphQuad> one, eight;
  Fonts().LayoutLine(FontFace::Display, "1", 100, true, {0, 0}, one);
  Fonts().LayoutLine(FontFace::Display, "8", 100, true, {0, 0}, eight);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(eight.size(), 1u);
  const float room = Fonts().LineWidth(FontFace::Display, "8", 100, true);
  EXPECT_NEAR((one[0].bottomLeft.x + one[0].topRight.x) / 2, room / 2, room * 0.1f);
}

TEST(FontLibraryTest, KerningTightensPairsThatNeedIt) {
  const float apart =
      Fonts().LineWidth(FontFace::Display, "A", 100, false) + Fonts().LineWidth(FontFace::Display, "V", 100, false);
  EXPECT_LT(Fonts().LineWidth(FontFace::Display, "AV", 100, false), apart - 1);
}

// A sentence may hold an icon, an icon label a space, and text a character no face has.
TEST(FontLibraryTest, MissingCharactersFallBackToThePartnerFaceThenToAQuestionMark) {
  const std::string coin = Engine::Icons::Coin;
  EXPECT_TRUE(Fonts().HasGlyph(FontFace::Body, 0xF178));
  EXPECT_TRUE(Fonts().HasGlyph(FontFace::Icons, ' '));
  EXPECT_TRUE(Fonts().HasGlyph(FontFace::Display, 0xE9)) << "é";
  EXPECT_FALSE(Fonts().HasGlyph(FontFace::Display, 0x4E2D));
  EXPECT_FLOAT_EQ(Fonts().LineWidth(FontFace::Body, coin, 50, false),
                  Fonts().LineWidth(FontFace::Icons, coin, 50, false));
  EXPECT_FLOAT_EQ(Fonts().LineWidth(FontFace::Icons, " ", 50, false),
                  Fonts().LineWidth(FontFace::Body, " ", 50, false));
  const float question = Fonts().LineWidth(FontFace::Display, "?", 50, false);
  EXPECT_FLOAT_EQ(Fonts().LineWidth(FontFace::Display, "\xE4\xB8\xAD", 50, false), question) << "a CJK character";
  EXPECT_FLOAT_EQ(Fonts().LineWidth(FontFace::Display, "\xFF", 50, false), question) << "a byte that is not UTF-8";
  std::vector<GlyphQuad> quads;
  Fonts().LayoutLine(FontFace::Display, "\xE4\xB8\xAD", 50, false, {0, 0}, quads);
  EXPECT_EQ(quads.size(), 1u);
}

// The cells hold the right glyphs the right way up: the middle of an I's stroke and of a dash lie
// inside the outline, the middle of an O is its hole, and the top of an L's cell is the stem's.
TEST(FontLibraryTest, EachQuadSamplesItsOwnGlyphInTheAtlas) {
  const Engine::SdfAtlas& atlas = Fonts().Atlas();
  auto sample = [&](const GlyphQuad& q, float across, float down) {
    const float u = q.uvTopLeft.x + (q.uvBottomRight.x - q.uvTopLeft.x) * across;
    const float v = q.uvTopLeft.y + (q.uvBottomRight.y - q.uvTopLeft.y) * down;
    const int x = int(u * float(atlas.Width())), y = int(v * float(atlas.Height()));
    return int(atlas.Pixels()[std::size_t(y * atlas.Width() + x)]);
  };
  std::vector<GlyphQuad> quads;
  Fonts().LayoutLine(FontFace::Display, "I-OL", 100, false, {0, 0}, quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_GT(sample(quads[0], 0.5f, 0.5f), Engine::SdfAtlas::OnEdge) << "I";
  EXPECT_GT(sample(quads[1], 0.5f, 0.5f), Engine::SdfAtlas::OnEdge) << "-";
  EXPECT_LT(sample(quads[2], 0.5f, 0.5f), Engine::SdfAtlas::OnEdge) << "O";
  EXPECT_GT(sample(quads[3], 0.3f, 0.2f), Engine::SdfAtlas::OnEdge) << "L's stem, near the top";
  EXPECT_LT(sample(quads[3], 0.8f, 0.2f), Engine::SdfAtlas::OnEdge) << "beside it, empty";
  // Far outside every outline the field is zero.
  for (const GlyphQuad& q : quads) EXPECT_EQ(sample(q, 0.0f, 0.0f), 0);
}

// A window's first picture waits only for the glyphs it shows, and the rest come later in any
// order: each lands where an atlas made whole puts it, so no text looks different for it.
TEST(FontLibraryTest, GlyphsDrawnAsLinesNeedThemLandWhereAWholeAtlasPutsThem) {
  const FontLibrary whole(Testing::ShippedFontsFolder()), lazy(Testing::ShippedFontsFolder());
  EXPECT_EQ(whole.DrawWaitingGlyphs(SIZE_MAX), 0u);
  const std::size_t everyGlyph = lazy.DrawWaitingGlyphs(0);
  auto layout = [](const FontLibrary& fonts, const char* text) {
    std::vector<GlyphQuad> quads;
    fonts.LayoutLine(FontFace::Display, text, 40, false, {0, 0}, quads);
    return quads;
  };
  auto same = [](const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i].bottomLeft == b[i].bottomLeft && a[i].topRight == b[i].topRight &&
            a[i].uvTopLeft == b[i].uvTopLeft && a[i].uvBottomRight == b[i].uvBottomRight))
        return false;
    return true;
  };
  EXPECT_TRUE(same(layout(lazy, "BEST 12"), layout(whole, "BEST 12")));
  EXPECT_EQ(lazy.DrawWaitingGlyphs(0), everyGlyph - 6) << "the line's six glyphs, the space has none";

  // A glyph no line has needed yet has a blank cell.
  const Engine::SdfAtlas& atlas = lazy.Atlas();
  const GlyphQuad w = layout(whole, "W").front();
  const int x = int(w.uvTopLeft.x * float(atlas.Width())), y = int(w.uvTopLeft.y * float(atlas.Height()));
  const int right = int(w.uvBottomRight.x * float(atlas.Width())), bottom = int(w.uvBottomRight.y * float(atlas.Height()));
  int highest = 0;
  for (int row = y; row < bottom; ++row)
    for (int column = x; column < right; ++column)
      highest = std::max(highest, int(atlas.Pixels()[std::size_t(row * atlas.Width() + column)]));
  EXPECT_EQ(highest, 0);

  while (lazy.DrawWaitingGlyphs(5) > 0) {
  }
  EXPECT_EQ(atlas.Pixels(), whole.Atlas().Pixels());
}

TEST(FontLibraryTest, AFolderIsReadOncePerProcess) {
  EXPECT_EQ(FontLibrary::Load(Testing::ShippedFontsFolder()).get(), &Fonts());
}

}  // namespace
