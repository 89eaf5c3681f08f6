/*
 * Turns a table of hand-drawn glyph patterns into one RGBA atlas and answers where each character
 * sits in it. A glyph's index in the table is also its cell number, counted left to right and then
 * down, so the drawing in MakeAtlas and the lookup in GlyphRect agree without any stored layout.
 * The soft dot follows in the next cell. Nothing is cached: each MakeAtlas call paints a new
 * atlas, and the rectangles come from the constants alone.
 */
#include "platform/render/bitmap_font.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>

namespace Engine::BitmapFont {

namespace {

// Each row is a string of GlyphWidth characters, top row first, where '#' is ink and anything else
// is blank. A shorter string would let Ink read past its end.
struct Glyph {
  char character;
  const char* rows[GlyphHeight];
};

// clang-format off
constexpr Glyph Glyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};
// clang-format on
constexpr int GlyphCount = static_cast<int>(std::size(Glyphs));
// The dot takes the cell after the last glyph.
constexpr int DotCell = GlyphCount;
// Only the height needs checking, since 16 columns of 8 pixels fill the 128 exactly. With 47
// glyphs the dot is cell 47, in row 2, so three rows take 30 pixels.
static_assert((DotCell / AtlasColumns + 1) * CellHeight <= AtlasSide, "the glyphs outgrow the atlas");

// Gives the table index, or -1 when there is no such glyph. The cast to unsigned char matters
// because toupper is undefined for negative values other than EOF, which a signed char can hold.
int IndexOf(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < GlyphCount; ++i)
    if (Glyphs[i].character == upper) return i;
  return -1;
}

// Takes a size in pixels from the cell's top left corner and divides by the atlas side. 'A' is
// cell 21, so column 5, row 1: it starts at pixel (40, 10), and a 7 by 9 rectangle runs from u
// 40/128 to 47/128 and v 10/128 to 19/128.
AtlasRect CellRect(int cell, int width, int height) {
  const float x = float(cell % AtlasColumns * CellWidth), y = float(cell / AtlasColumns * CellHeight);
  return {x / AtlasSide, y / AtlasSide, (x + float(width)) / AtlasSide, (y + float(height)) / AtlasSide};
}

// Positions outside the glyph count as blank, so the rim pass can ask about neighbours beyond the
// edge. The bounds are tested before the row is indexed.
bool Ink(const Glyph& glyph, int x, int y) {
  return x >= 0 && y >= 0 && x < GlyphWidth && y < GlyphHeight && glyph.rows[y][x] == '#';
}

// Writes one pixel, four bytes each, rows stored from the top. There is no bounds check, so
// callers must stay inside the atlas.
void Put(TexturePixels& atlas, int x, int y, std::uint8_t grey, std::uint8_t alpha) {
  std::uint8_t* pixel = &atlas.rgba[(static_cast<std::size_t>(y) * AtlasSide + std::size_t(x)) * 4];
  pixel[0] = pixel[1] = pixel[2] = grey;
  pixel[3] = alpha;
}

}  // namespace

bool HasGlyph(char c) { return IndexOf(c) >= 0; }

// Falls back to cell 0, which is why the space must stay first in the table.
AtlasRect GlyphRect(char c) {
  const int index = IndexOf(c);
  return CellRect(index < 0 ? 0 : index, GlyphWidth + 2, GlyphHeight + 2);
}

AtlasRect DotRect() { return CellRect(DotCell, CellWidth, CellWidth); }

// Counts every char, with or without a glyph, and drops the gap after the last: three letters give
// 3 * 6 - 1 = 17.
int LineWidth(std::string_view text) { return text.empty() ? 0 : int(text.size()) * Advance - 1; }

TexturePixels MakeAtlas() {
  TexturePixels atlas;
  atlas.size = AtlasSide;
  atlas.rgba.assign(std::size_t(AtlasSide) * AtlasSide * 4, 0);
  for (int i = 0; i < GlyphCount; ++i) {
    const int left = i % AtlasColumns * CellWidth, top = i / AtlasColumns * CellHeight;
    // Rimmed glyph pixel (x, y) is glyph pixel (x - 1, y - 1).
    for (int y = 0; y < GlyphHeight + 2; ++y)
      for (int x = 0; x < GlyphWidth + 2; ++x) {
        // Ink wins over rim, so the letter's own pixels are settled before its neighbours are
        // looked at.
        if (Ink(Glyphs[i], x - 1, y - 1)) {
          Put(atlas, left + x, top + y, 255, 255);
          continue;
        }
        bool nearInk = false;
        // Looks at all eight neighbours, diagonals included, so the rim closes round corners. The
        // space has no ink and so gets no rim.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) nearInk = nearInk || Ink(Glyphs[i], x - 1 + dx, y - 1 + dy);
        if (nearInk) Put(atlas, left + x, top + y, 40, 170);
      }
  }
  // A disc that fades to its edge, for particles.
  const int left = DotCell % AtlasColumns * CellWidth, top = DotCell / AtlasColumns * CellHeight;
  for (int y = 0; y < CellWidth; ++y)
    for (int x = 0; x < CellWidth; ++x) {
      // Samples at pixel centres, mapped to -1..1 across the cell: x = 0 gives -0.875 and x = 3
      // gives -0.125, which keeps the disc symmetric.
      const float dx = (float(x) + 0.5f) / CellWidth * 2 - 1, dy = (float(y) + 0.5f) / CellWidth * 2 - 1;
      // The corners lie outside the unit circle and would go negative, so they are clamped to 0.
      // The four middle pixels reach 1 - 0.03125 = 0.96875, an alpha of 247.
      const float fade = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
      Put(atlas, left + x, top + y, 255, static_cast<std::uint8_t>(fade * 255.0f + 0.5f));
    }
  return atlas;
}

}  // namespace Engine::BitmapFont
