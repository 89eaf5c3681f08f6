#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/text/font_file.h"
#include "platform/text/glyph_quad.h"
#include "platform/text/sdf_atlas.h"
#include "platform/text/text_measure.h"

namespace Engine {

// The game's three faces, read from a fonts folder: what the interface measures text with and
// what the window draws it from. Each face knows the printable ASCII characters and the accented
// letters of western European names; display and body text reach the icons too, and icon text
// takes other characters (a space between two symbols) from the body face. A character no face
// has shows as a question mark.
//
// Measuring reads only advances and kerning. The distance-field atlas is laid out the first time
// something lays text out to draw it, so headless runs that only measure never pay for it, and
// then every glyph has its cell. A glyph's field, nearly all of the atlas's cost, is drawn into
// its cell when a line laid out first holds the glyph, or when DrawWaitingGlyphs comes to it: a
// window's first picture waits only for the glyphs it shows. Lines may be measured and laid out
// on any thread; the atlas's pixels are read on the one that draws.
class FontLibrary final : public TextMeasure {
 public:
  // The faces of that folder, read once per process and shared afterwards. Throws FontLoadError,
  // one line naming the file, when a face's file is missing, unreadable or lacks a glyph.
  static std::shared_ptr<const FontLibrary> Load(const std::string& fontsFolder);
  static const char* FileName(FontFace face);

  explicit FontLibrary(const std::string& fontsFolder);

  TextMetrics Metrics(FontFace face, float size) const override;
  float LineWidth(FontFace face, std::string_view utf8, float size, bool tabularDigits) const override;
  float CapHeight(FontFace face, float size) const;
  // Whether text of that face shows the character itself rather than a question mark.
  bool HasGlyph(FontFace face, char32_t codepoint) const;

  // Appends a quad for every visible glyph of one line whose pen starts at baselineLeft, in the
  // units of size, y up; the pen moves as LineWidth counts, so the quads span that width. Draws
  // the line's glyphs that are not in the atlas yet.
  void LayoutLine(FontFace face, std::string_view utf8, float size, bool tabularDigits, Vec2 baselineLeft,
                  std::vector<GlyphQuad>& out) const;
  // Every glyph's cell, holding its field once that is drawn; blank until then.
  const SdfAtlas& Atlas() const;
  // Draws up to `count` of the glyphs no line has needed yet; returns how many still wait.
  std::size_t DrawWaitingGlyphs(std::size_t count) const;

  // Rows of the atlas, from first up to (not at) end.
  struct RowBand {
    int first = 0, end = 0;
    bool Empty() const { return end <= first; }
  };
  // The rows of the glyphs drawn since `drawn` of them had been (0 at the start), and drawn moved
  // on to the count now, so whoever copies the atlas takes in only what changed.
  RowBand RowsDrawnSince(std::size_t& drawn) const;

 private:
  struct Glyph {
    int file = 0;   // index into files
    int index = 0;  // the glyph within that file
    float advance = 0;
  };
  // Where a glyph's distance field lies, known once the atlas is laid out: its box about the pen
  // in em (y up) and its cell; nothing to draw for a glyph without an outline.
  struct Cell {
    bool visible = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    Vec2 uvTopLeft, uvBottomRight;
    SdfAtlas::Cell block;
  };
  struct Face {
    int file = 0;
    std::array<int, 128> ascii{};                  // glyph per ASCII code point, -1 for none
    std::vector<std::pair<char32_t, int>> others;  // the rest, sorted by code point
    float tabularAdvance = 0;                      // the widest digit's
    // Its glyphs lie together in glyphs; it reads them from its own file.
    std::size_t firstGlyph = 0, glyphCount = 0;
    // The kerning of each pair of its glyphs (left * glyphCount + right), NaN until a line first
    // has the pair: the file's lookup searches the font's tables, which made measuring a quest's
    // description most of a frame. Relaxed atomics, since lines may be measured on several
    // threads and a pair worked out twice comes out the same.
    std::unique_ptr<std::atomic<float>[]> kerning;
  };

  void AddGlyphs(int face, const std::vector<char32_t>& codepoints);
  int Find(const Face& face, char32_t codepoint) const;
  int GlyphFor(FontFace face, char32_t codepoint) const;
  // Between two glyphs of one face's file, by their places in glyphs.
  float Kerning(int left, int right) const;
  // Calls visit(glyph, pen) for each glyph of the line, pen in em from the line's start to where
  // that glyph is drawn; returns the line's width in em.
  template <class Visit>
  float Walk(FontFace face, std::string_view utf8, bool tabularDigits, Visit&& visit) const;
  void LayOutAtlas() const;
  // The glyph's field in its cell, unless it is there already.
  void Draw(std::size_t glyph) const;
  void DrawLocked(std::size_t glyph) const;

  std::vector<FontFile> files;
  std::array<Face, 3> faces;
  std::vector<Glyph> glyphs;

  // Set, under drawing, once atlas, cells and ready below are laid out; they stay as laid out.
  mutable std::atomic<bool> atlasLaidOut{false};
  mutable std::unique_ptr<SdfAtlas> atlas;
  mutable std::vector<Cell> cells;
  // Per glyph, whether its cell holds its field (or it has none): read by every line laid out,
  // so without taking the lock.
  mutable std::unique_ptr<std::atomic<bool>[]> ready;
  mutable std::mutex drawing;  // over the fields' drawing and the fields below
  mutable std::vector<std::size_t> drawnOrder;
  mutable std::size_t nextWaiting = 0;  // no glyph before it waits
  mutable std::size_t waiting = 0;
};

}  // namespace Engine
