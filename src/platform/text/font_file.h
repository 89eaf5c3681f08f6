#pragma once

#include <memory>
#include <string>

#include "platform/text/outline.h"

namespace Engine {

// One TrueType or OpenType font read from disk, asked in em units (the font's size is 1).
class FontFile {
 public:
  // Reads and checks the file; throws FontLoadError naming it when it is missing, unreadable or
  // not a font this game can read.
  explicit FontFile(const std::string& path);
  ~FontFile();
  FontFile(FontFile&&) noexcept;
  FontFile& operator=(FontFile&&) noexcept;

  const std::string& Path() const { return path; }

  // 0 when the font has no glyph for it.
  int GlyphIndex(char32_t codepoint) const;
  float Advance(int glyph) const;
  float Kerning(int left, int right) const;
  float Ascent() const { return ascent; }
  float Descent() const { return descent; }  // below the baseline, positive
  float LineGap() const { return lineGap; }
  float CapHeight() const { return capHeight; }

  // A glyph's signed distance field with texelsPerEm texels to the em, placed from the pen. A
  // glyph without an outline (a space) gives an empty field.
  DistanceField Rasterise(int glyph, float texelsPerEm) const;
  // Where that field would lie and how big it would be, without its values.
  DistanceField FieldBox(int glyph, float texelsPerEm) const;

 private:
  struct Parsed;

  Outline OutlineOf(int glyph, float texelsPerEm) const;

  std::string path;
  std::unique_ptr<Parsed> parsed;  // the file's bytes and what reads them, at one address
  float ascent = 0, descent = 0, lineGap = 0, capHeight = 0;
};

}  // namespace Engine
