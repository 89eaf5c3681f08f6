#pragma once

#include <string_view>

namespace Engine {

// The typefaces the game draws with: big numbers and titles, sentences, and symbols.
enum class FontFace { Display, Body, Icons };

// Vertical extent of a face at a size, in the units the size is given in.
struct TextMetrics {
  float ascent = 0;   // above the baseline
  float descent = 0;  // below it, as a positive distance
  float lineHeight = 0;
};

// How much room text takes. The interface lays labels out through it; the loaded fonts answer, and
// without fonts an estimate does, so engine tests need no font files.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics Metrics(FontFace face, float size) const = 0;
  // Width of one line of UTF-8 text. Tabular digits all take the width of the widest, so a
  // counting figure does not jitter.
  virtual float LineWidth(FontFace face, std::string_view utf8, float size, bool tabularDigits) const = 0;
};

// A plain guess for when no fonts are loaded: every character 0.55 em wide.
class EstimatedTextMeasure final : public TextMeasure {
 public:
  TextMetrics Metrics(FontFace /*face*/, float size) const override { return {0.8f * size, 0.2f * size, 1.2f * size}; }
  float LineWidth(FontFace /*face*/, std::string_view utf8, float size, bool /*tabularDigits*/) const override {
    float characters = 0;
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) characters += 1;  // count code points, not bytes
    return 0.55f * size * characters;
  }
};

}  // namespace Engine
