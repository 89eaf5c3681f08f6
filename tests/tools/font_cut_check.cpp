// Holds the web's cut fonts to the whole ones: every text the game can draw must come out the
// same, pixel for pixel.
//   font_cut_check WHOLE_FOLDER CUT_FOLDER [TEXT ...]
// The characters drawn are printable ASCII, those of the TEXTs (the designer data's) and the
// icons: each must measure, kern with every other and draw from the same atlas cell with the
// same distance field in both. Every other glyph the library loads (the accented letters no text
// holds, stand-ins in the cut) must keep its cell, so the atlas is laid out alike.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/font_load_error.h"
#include "platform/text/icons.h"
#include "platform/text/utf8.h"

namespace {

using Engine::FontFace;
using Engine::FontLibrary;
using Engine::GlyphQuad;

const char* FaceName(FontFace face) {
  return face == FontFace::Display ? "display" : face == FontFace::Body ? "body" : "icons";
}

// Encodes one code point in one to four bytes, by its size. U+00E9 takes the second branch: 0xC0 |
// 3 and 0x80 | 0x29 give C3 A9.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// Floats are compared exactly, with no tolerance. Without placeToo only the atlas cell counts, and
// the quad may sit elsewhere on the line.
bool SameQuad(const GlyphQuad& a, const GlyphQuad& b, bool placeToo) {
  const bool cell = a.uvTopLeft.x == b.uvTopLeft.x && a.uvTopLeft.y == b.uvTopLeft.y &&
                    a.uvBottomRight.x == b.uvBottomRight.x && a.uvBottomRight.y == b.uvBottomRight.y;
  const bool place = a.bottomLeft.x == b.bottomLeft.x && a.bottomLeft.y == b.bottomLeft.y &&
                     a.topRight.x == b.topRight.x && a.topRight.y == b.topRight.y;
  return cell && (place || !placeToo);
}

// Gathers the differences between two libraries. It keeps references, so both must outlive it.
// Drawn collects the quads whose texels Fields compares, so Fields has to come after the Drawn
// calls.
class Comparison {
 public:
  Comparison(const FontLibrary& whole_, const FontLibrary& cut_) : whole(whole_), cut(cut_) {}

  void Fail(const std::string& what) {
    // Only the first 20 differences are printed, but all reported ones are counted, because the
    // total decides the exit code.
    if (++failures <= 20) std::fprintf(stderr, "%s\n", what.c_str());
  }

  void Metrics(FontFace face) {
    const Engine::TextMetrics a = whole.Metrics(face, 100), b = cut.Metrics(face, 100);
    if (a.ascent != b.ascent || a.descent != b.descent || a.lineHeight != b.lineHeight ||
        whole.CapHeight(face, 100) != cut.CapHeight(face, 100))
      Fail(std::string(FaceName(face)) + ": the metrics differ");
  }

  // A drawn character: its width, its place, its cell and the field in it.
  void Drawn(FontFace face, char32_t c) {
    const std::string text = Utf8(c);
    const std::string label = std::string(FaceName(face)) + " U+" + Hex(c);
    if (!whole.HasGlyph(face, c)) return;  // a question mark in both
    if (!cut.HasGlyph(face, c)) return Fail(label + ": missing from the cut");
    // Digits can have another width when set tabular, so both settings are compared. A wrong width
    // doesn't end the check: the cell is still looked at.
    for (bool tabular : {false, true})
      if (whole.LineWidth(face, text, 100, tabular) != cut.LineWidth(face, text, 100, tabular))
        Fail(label + ": its width differs");
    std::vector<GlyphQuad> a, b;
    whole.LayoutLine(face, text, 100, false, {0, 0}, a);
    cut.LayoutLine(face, text, 100, false, {0, 0}, b);
    if (a.size() != b.size() || (!a.empty() && !SameQuad(a[0], b[0], true))) return Fail(label + ": drawn elsewhere");
    // One quad serves for both atlases in Fields, because the check above has proved the two cells
    // equal. A character without a quad, the same in both, still counts as drawn but has no field
    // to compare.
    if (!a.empty()) fields.push_back(a[0]);
    ++drawn;
  }

  // A glyph the library loads that no text holds: only its cell must stay.
  void Loaded(FontFace face, char32_t c) {
    // Unlike in Drawn, a glyph the cut lacks isn't reported as missing here; it shows only through
    // a different quad count or cell.
    if (!whole.HasGlyph(face, c)) return;
    const std::string label = std::string(FaceName(face)) + " U+" + Hex(c);
    std::vector<GlyphQuad> a, b;
    whole.LayoutLine(face, Utf8(c), 100, false, {0, 0}, a);
    cut.LayoutLine(face, Utf8(c), 100, false, {0, 0}, b);
    if (a.size() != b.size() || (!a.empty() && !SameQuad(a[0], b[0], false))) Fail(label + ": its atlas cell moved");
  }

  // Takes every ordered pair, a character with itself included, since kerning depends on which one
  // comes first. The work grows with the square of the set: the 95 printable ASCII characters
  // alone make 9025 pairs per face.
  void Pairs(FontFace face, const std::vector<char32_t>& chars) {
    for (char32_t left : chars)
      for (char32_t right : chars) {
        const std::string text = Utf8(left) + Utf8(right);
        if (whole.LineWidth(face, text, 100, false) != cut.LineWidth(face, text, 100, false))
          Fail(std::string(FaceName(face)) + " U+" + Hex(left) + " U+" + Hex(right) + ": kerned differently");
        ++pairs;
      }
  }

  // Compares the distance fields texel by texel. The first difference ends the whole check, so
  // this adds at most one failure, however many cells differ.
  void Fields() {
    // Fields may still be waiting to be drawn, so both libraries draw them before any pixel is
    // read.
    whole.DrawWaitingGlyphs(100000);
    cut.DrawWaitingGlyphs(100000);
    const Engine::SdfAtlas &a = whole.Atlas(), &b = cut.Atlas();
    // Equal sizes are what let one quad's coordinates name the same texels in both atlases, so
    // nothing further is compared without them.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return Fail("the atlases differ in size");
    // Adding a half before truncating rounds to the nearest texel, so a product that lands at
    // 127.9999 still gives 128 and not 127.
    const auto texel = [](float uv, int size) { return int(uv * float(size) + 0.5f); };
    for (const GlyphQuad& quad : fields) {
      const int x0 = texel(quad.uvTopLeft.x, a.Width()), x1 = texel(quad.uvBottomRight.x, a.Width());
      const int y0 = texel(quad.uvTopLeft.y, a.Height()), y1 = texel(quad.uvBottomRight.y, a.Height());
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (a.Pixels()[std::size_t(y) * std::size_t(a.Width()) + std::size_t(x)] !=
              b.Pixels()[std::size_t(y) * std::size_t(b.Width()) + std::size_t(x)])
            return Fail("the field at " + std::to_string(x0) + "," + std::to_string(y0) + " differs");
    }
  }

  int failures = 0, drawn = 0, pairs = 0;

 private:
  static std::string Hex(char32_t c) {
    // At least four hex digits, as code points are usually written: 0x41 gives 0041, and longer
    // ones keep all their digits.
    char text[16];
    std::snprintf(text, sizeof text, "%04X", unsigned(c));
    return text;
  }

  const FontLibrary &whole, &cut;
  std::vector<GlyphQuad> fields;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: font_cut_check WHOLE_FOLDER CUT_FOLDER [TEXT ...]\n");
    return 2;
  }
  try {
    // A folder that fails to load ends in the catch below with exit code 1, the same code as for
    // differences; 2 is kept for wrong usage.
    const FontLibrary whole(argv[1]), cut(argv[2]);
    // A set, so that a character repeated across the texts is checked once and doesn't multiply
    // the pairs.
    std::set<char32_t> drawnSet;
    for (char32_t c = 0x20; c < 0x7F; ++c) drawnSet.insert(c);
    for (int i = 3; i < argc; ++i) {
      // Control characters in a text, such as line breaks, are left out of the drawn set.
      Engine::Utf8Reader reader(argv[i]);
      for (char32_t c = 0; reader.Next(c);)
        if (c >= 0x20) drawnSet.insert(c);
    }
    const std::vector<char32_t> drawnText(drawnSet.begin(), drawnSet.end());
    std::vector<char32_t> icons;
    for (const char* icon : Engine::Icons::All) {
      Engine::Utf8Reader reader(icon);
      for (char32_t c = 0; reader.Next(c);) icons.push_back(c);
    }

    Comparison check(whole, cut);
    for (FontFace face : {FontFace::Display, FontFace::Body}) {
      check.Metrics(face);
      for (char32_t c : drawnText) check.Drawn(face, c);
      // The text faces are asked for the icons too; Drawn passes over those the whole face lacks.
      for (char32_t c : icons) check.Drawn(face, c);
      // U+0080 to U+024F, less the characters that occur in a text: Drawn has already held those
      // to the stricter comparison.
      for (char32_t c = 0x80; c < 0x250; ++c)
        if (!drawnSet.count(c)) check.Loaded(face, c);
      check.Pairs(face, drawnText);
    }
    // Icons are checked one by one, with no pairs.
    check.Metrics(FontFace::Icons);
    for (char32_t c : icons) check.Drawn(FontFace::Icons, c);
    check.Fields();
    if (check.failures > 0) {
      std::fprintf(stderr, "%d differences between %s and %s\n", check.failures, argv[1], argv[2]);
      return 1;
    }
    std::printf("the same: %d characters, %d pairs\n", check.drawn, check.pairs);
  } catch (const Engine::FontLoadError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
