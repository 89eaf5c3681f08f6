#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bytes as text that a URL carries unchanged: base64 with '-' and '_' for '+' and '/', and no
// padding, since the length alone says how many bytes the last characters hold.
namespace Base64Url {

std::string Encode(const std::vector<std::uint8_t>& bytes);

struct Decoded {
  std::optional<std::vector<std::uint8_t>> bytes{};
  // Set when there are no bytes: the first character that is not of the alphabet, or a length no
  // encoding has.
  std::string error{};
};
Decoded Decode(std::string_view text);

}  // namespace Base64Url
