#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text <-> double for JSON numbers. A double is written as the shortest text that reads back to
// the same value, in fixed or exponent form, whichever is shorter. The standard conversions are
// used where the library has them; Emscripten's older libc++ lacks floating-point
// to_chars/from_chars, so our own exact conversions (platform/decimal.h) stand in.
namespace Engine::Json::Detail {

// text is a number already checked against the JSON grammar. Empty when it is out of double
// range (a literal that underflows reads as zero or the nearest tiny value).
std::optional<double> ReadDouble(std::string_view text);

// Shortest text that reads back to the same value; always contains '.' or 'e' so that it
// reads back as a double and not as an integer. value must be finite.
std::string WriteDouble(double value);

// The fallbacks, exposed so that tests run them on every library.
std::optional<double> ReadDoubleFallback(std::string_view text);
std::string WriteDoubleFallback(double value);

}  // namespace Engine::Json::Detail
