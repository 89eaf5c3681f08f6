#include "platform/storage/json_number.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine::Json::Detail {

namespace {

// "3" would read back as an integer; the value was a double, so keep it one.
std::string MarkAsDouble(std::string text) {
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::optional<double> ReadDoubleWithStrtod(std::string_view text) {
  const std::string terminated(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return std::nullopt;
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// The same text std::to_chars gives: the shortest digits that read back, spelled in fixed form
// unless the exponent form is shorter. printf's %g would pick its form by the exponent alone and
// spell 100.0 as "1e+02", so the saves and the bot's lines of the two builds would differ.
std::string WriteDoubleWithPrintf(double value) {
  char exponentForm[64];
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(exponentForm, sizeof exponentForm, "%.*e", precision, value);
    const std::optional<double> back = ReadDoubleWithStrtod(exponentForm);
    if (back && *back == value) break;
  }
  const std::string_view text(exponentForm);
  const std::size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  const int exponent = std::atoi(exponentForm + e + 1);
  const int count = static_cast<int>(digits.size());

  std::string fixed = negative ? "-" : "";
  if (exponent < 0) {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= count) {
    fixed += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    const auto point = static_cast<std::size_t>(exponent + 1);
    fixed += digits.substr(0, point) + "." + digits.substr(point);
  }
  return MarkAsDouble(fixed.size() <= text.size() ? fixed : std::string(text));
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::optional<double> ReadDouble(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  // Some libraries report underflow as out of range as well; strtod tells the two apart.
  return ReadDoubleWithStrtod(text);
}

std::string WriteDouble(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return WriteDoubleWithPrintf(value);
  return MarkAsDouble(std::string(buffer, end));
}

#else

std::optional<double> ReadDouble(std::string_view text) { return ReadDoubleWithStrtod(text); }
std::string WriteDouble(double value) { return WriteDoubleWithPrintf(value); }

#endif

}  // namespace Engine::Json::Detail
