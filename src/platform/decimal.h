#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decimal text <-> binary floating point, correctly rounded, without the C library's conversions:
// in the web build those (printf's %g, strtod) work in 128-bit long double, which WebAssembly
// emulates, and strtod with that arithmetic was 15 KB of its code. Both builds use these where the
// text is the game's own (log lines, error lines, saves on the web), so it is the same on both.
namespace Engine::Decimal {

// A decimal number: an optional '-', digits with an optional '.' and more digits, and an optional
// exponent (e or E, an optional sign, digits). Empty for anything else and for a value beyond
// the type's range; a value below its smallest reads as the nearest there is, zero included.
std::optional<double> ReadDouble(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);

// The text printf's "%.{precision}g" gives, for the exact value: precision significant digits
// (1 when 0), rounded half to even, trailing zeros dropped; fixed form unless the exponent is
// below -4 or at least the precision. "inf", "-inf" and "nan" for those.
std::string FormatGeneral(double value, int precision = 6);

// The fewest significant digits (and the decimal exponent of the last) that read back to value
// as ReadDouble rounds, found by rounding the exact value to 1, 2, ... 17 digits. value must be
// finite; its sign is left out.
struct Digits {
  std::string digits;  // no leading zeros; "0" for zero
  int exponent = 0;    // value = digits * 10^exponent
};
Digits ShortestDigits(double value);

}  // namespace Engine::Decimal
