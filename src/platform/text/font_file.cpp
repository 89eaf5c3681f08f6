/*
 * Loads one font through stb_truetype and answers in em units, whatever units the file uses. The
 * constructor reads the file, checks its table directory, lets the library parse it and takes the
 * line metrics, and throws if any of the checks fails. After that, glyph questions go by the index
 * GlyphIndex returns, not by character. OutlineOf turns a glyph's curves into an Outline, from
 * which both the field and its box are made.
 */
#include "platform/text/font_file.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/storage/atomic_file.h"
#include "platform/text/font_load_error.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace Engine {

namespace {

// Far beyond any face the game ships; a bigger file is a mistake, not a font.
constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;

// Needs at + 4 bytes to exist. The cast to unsigned char matters: a plain char of 0xFF may be
// negative and would set all the higher bits.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// stb_truetype trusts the table directory; a file cut short would send it reading past the end.
// Returns what is wrong, or an empty string.
std::string CheckTables(const std::string& bytes) {
  if (bytes.size() < 12) return "too short to be a font";
  // The table count is the 16 bits at offset 4, so the lower half of the word is dropped: 00 0C 00
  // 80 gives 12. Those 12 tables need 12 + 12 * 16 = 204 bytes for the directory.
  const std::size_t tables = BigEndian32(bytes, 4) >> 16;
  if (12 + tables * 16 > bytes.size()) return "its table directory runs past the end of the file";
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    // Held in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10 in 32 bits
    // and pass the test.
    const std::uint64_t offset = BigEndian32(bytes, entry + 8), length = BigEndian32(bytes, entry + 12);
    if (offset + length > bytes.size()) {
      std::string tag = bytes.substr(entry, 4);
      for (char& c : tag)
        if (c < ' ' || c > '~') c = '?';
      return "its table \"" + tag + "\" runs past the end of the file";
    }
  }
  return {};
}

}  // namespace

// info keeps a raw pointer into bytes, so bytes must not change or move once the font is
// initialised. Living on the heap, the pair keeps its address when a FontFile is moved.
struct FontFile::Parsed {
  std::string bytes;  // read in place by info
  stbtt_fontinfo info{};
  float unitsToEm = 0;
};

FontFile::FontFile(const std::string& path_) : path(path_) {
  ReadResult read = ReadFile(path, MaxFileBytes);
  switch (read.status) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: throw FontLoadError(path + ": file not found");
    case ReadStatus::TooLarge: throw FontLoadError(path + ": larger than " + std::to_string(MaxFileBytes) + " bytes");
    case ReadStatus::Unreadable: throw FontLoadError(path + ": cannot be read (" + read.error + ")");
  }
  if (const std::string damage = CheckTables(read.bytes); !damage.empty()) throw FontLoadError(path + ": " + damage);
  parsed = std::make_unique<Parsed>();
  // The bytes reach their final place before data is taken from them.
  parsed->bytes = std::move(read.bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(parsed->bytes.data());
  // A collection of several faces is refused here too.
  if (stbtt_GetNumberOfFonts(data) != 1 || !stbtt_InitFont(&parsed->info, data, 0))
    throw FontLoadError(path + ": not a TrueType or OpenType font");
  parsed->unitsToEm = stbtt_ScaleForMappingEmToPixels(&parsed->info, 1);
  // Written as a negation so that NaN fails as well.
  if (!(parsed->unitsToEm > 0)) throw FontLoadError(path + ": not a TrueType or OpenType font");

  int up = 0, down = 0, gap = 0;
  stbtt_GetFontVMetrics(&parsed->info, &up, &down, &gap);
  ascent = float(up) * parsed->unitsToEm;
  // The library gives a descent below the baseline as negative: -200 at 1000 units to the em
  // becomes 0.2.
  descent = -float(down) * parsed->unitsToEm;
  lineGap = float(gap) * parsed->unitsToEm;
  // The capital H's top; a face without one (the icons) counts its ascent.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  capHeight = stbtt_GetCodepointBox(&parsed->info, 'H', &x0, &y0, &x1, &y1) ? float(y1) * parsed->unitsToEm : ascent;
}

// Defined here, where Parsed is complete; unique_ptr could not delete it from the header.
FontFile::~FontFile() = default;
FontFile::FontFile(FontFile&&) noexcept = default;
FontFile& FontFile::operator=(FontFile&&) noexcept = default;

int FontFile::GlyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&parsed->info, static_cast<int>(codepoint));
}

float FontFile::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&parsed->info, glyph, &advance, &bearing);
  return float(advance) * parsed->unitsToEm;
}

float FontFile::Kerning(int left, int right) const {
  return float(stbtt_GetGlyphKernAdvance(&parsed->info, left, right)) * parsed->unitsToEm;
}

// At 72 texels to an em of 1000 units the scale is 0.072, so the point (500, 700) lands at (36,
// -50.4).
Outline FontFile::OutlineOf(int glyph, float texelsPerEm) const {
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&parsed->info, glyph, &vertices);
  const float scale = texelsPerEm * parsed->unitsToEm;
  // Font units have y up; the atlas's rows go down.
  auto at = [scale](float x, float y) { return Vec2(x * scale, -y * scale); };
  Outline outline;
  for (int i = 0; i < count; ++i) {
    const stbtt_vertex& v = vertices[i];
    const Vec2 end = at(v.x, v.y);
    switch (v.type) {
      case STBTT_vmove: outline.MoveTo(end); break;
      case STBTT_vline: outline.LineTo(end); break;
      case STBTT_vcurve: outline.QuadTo(at(v.cx, v.cy), end); break;
      case STBTT_vcubic: outline.CubicTo(at(v.cx, v.cy), at(v.cx1, v.cy1), end); break;
      default: break;
    }
  }
  // The library allocated the vertices, and outline has been built from them by now.
  stbtt_FreeShape(&parsed->info, vertices);
  return outline;
}

DistanceField FontFile::Rasterise(int glyph, float texelsPerEm) const { return OutlineOf(glyph, texelsPerEm).Field(); }

// Uses the same outline and scale as Rasterise, so space reserved from the box suits the field
// drawn later.
DistanceField FontFile::FieldBox(int glyph, float texelsPerEm) const { return OutlineOf(glyph, texelsPerEm).Box(); }

}  // namespace Engine
