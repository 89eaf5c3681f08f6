#include "replay/base64_url.h"

#include <array>

namespace Base64Url {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> ValueTable() {
  std::array<int, 256> values{};
  values.fill(NotInAlphabet);
  for (std::size_t i = 0; i < Alphabet.size(); ++i) values[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
  return values;
}
constexpr std::array<int, 256> Values = ValueTable();

// A printable character is named as it is; anything else (a space, a control, a byte of UTF-8) by
// its number, so the line stays readable.
std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  return "byte " + std::to_string(byte);
}

}  // namespace

std::string Encode(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (std::uint8_t byte : bytes) {
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text.push_back(Alphabet[(bits >> held) & 0x3F]);
    }
  }
  if (held > 0) text.push_back(Alphabet[(bits << (6 - held)) & 0x3F]);
  return text;
}

Decoded Decode(std::string_view text) {
  // One character alone holds six bits, less than a byte: no encoding ends that way.
  if (text.size() % 4 == 1)
    return {.error = "no code is " + std::to_string(text.size()) + " characters long"};
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int value = Values[static_cast<unsigned char>(text[i])];
    if (value == NotInAlphabet)
      return {.error = "character " + std::to_string(i + 1) + " is " + Describe(text[i]) + ", which no code has"};
    bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  // The last character's spare bits are always 0: were any other text read as the same bytes, an
  // edited last character would slip through unseen.
  if (held > 0 && (bits & ((1u << held) - 1)) != 0) return {.error = "its last character cannot be right"};
  return {.bytes = std::move(bytes)};
}

}  // namespace Base64Url
