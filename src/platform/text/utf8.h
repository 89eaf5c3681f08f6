#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// Reads UTF-8 text one code point at a time. A malformed or cut-off sequence reads as U+FFFD and
// moves on by one byte, so broken text still measures and draws the same way everywhere.
class Utf8Reader {
 public:
  static constexpr char32_t Replacement = 0xFFFD;

  explicit Utf8Reader(std::string_view text_) : text(text_) {}

  bool Next(char32_t& codepoint) {
    if (at >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      codepoint = lead;
      ++at;
      return true;
    }
    const int length = SequenceLength(lead);
    char32_t value = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    bool ok = length > 0 && at + std::size_t(length) <= text.size();
    for (int i = 1; ok && i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + std::size_t(i)]);
      ok = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3Fu);
    }
    // Overlong forms and surrogates are not characters either.
    static constexpr char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && value >= Least[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    codepoint = ok ? value : Replacement;
    at += ok ? std::size_t(length) : 1;
    return true;
  }

 private:
  static int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a continuation byte, or a byte no character starts with
  }

  std::string_view text;
  std::size_t at = 0;
};

}  // namespace Engine
