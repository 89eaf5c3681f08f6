#include "platform/storage/json_number.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

std::string WriteDoubleWithPrintf(double value) {
  char buffer[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    const std::optional<double> back = ReadDoubleWithStrtod(buffer);
    if (back && *back == value) break;
  }
  return MarkAsDouble(buffer);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string WriteDouble(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return WriteDoubleWithPrintf(value);
  return MarkAsDouble(std::string(buffer, end));
}

#else

std::string WriteDouble(double value) { return WriteDoubleWithPrintf(value); }

#endif

}  // namespace Engine::Json::Detail
