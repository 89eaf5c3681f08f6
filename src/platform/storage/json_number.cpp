#include "platform/storage/json_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/decimal.h"

namespace Engine::Json::Detail {

namespace {

// "3" would read back as an integer; the value was a double, so keep it one.
std::string MarkAsDouble(std::string text) {
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::optional<double> ReadDoubleFallback(std::string_view text) { return Decimal::ReadDouble(text); }

// The same text std::to_chars gives: the shortest digits that read back, spelled in fixed form
// unless the exponent form is shorter (printf's %g would pick its form by the exponent alone and
// spell 100.0 as "1e+02", so the saves and the bot's lines of the two builds would differ).
std::string WriteDoubleFallback(double value) {
  const Decimal::Digits shortest = Decimal::ShortestDigits(value);
  const std::string& digits = shortest.digits;
  const std::string sign = std::signbit(value) ? "-" : "";
  const int count = static_cast<int>(digits.size());
  const int exponent = shortest.exponent + count - 1;  // the first digit's power of ten
  const int magnitude = std::abs(exponent);
  const std::string exponentForm = sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") +
                                   (exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                                   std::to_string(magnitude);
  std::string fixed = sign;
  if (exponent < 0) {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= count) {
    fixed += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    const auto point = static_cast<std::size_t>(exponent + 1);
    fixed += digits.substr(0, point) + "." + digits.substr(point);
  }
  return MarkAsDouble(fixed.size() <= exponentForm.size() ? fixed : exponentForm);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::optional<double> ReadDouble(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  // Some libraries report underflow as out of range as well; the fallback tells the two apart.
  return ReadDoubleFallback(text);
}

std::string WriteDouble(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return WriteDoubleFallback(value);
  return MarkAsDouble(std::string(buffer, end));
}

#else

std::optional<double> ReadDouble(std::string_view text) { return ReadDoubleFallback(text); }
std::string WriteDouble(double value) { return WriteDoubleFallback(value); }

#endif

}  // namespace Engine::Json::Detail
