#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a double in the files we write: the shortest that reads back to the same value,
// in fixed or exponent form, whichever is shorter (nlohmann's own choice differs, see
// json_writer.cpp). The standard conversion is used where the library has it; Emscripten's
// older libc++ lacks floating-point to_chars, so a fallback built on the C conversions (which
// run in the "C" locale there) stands in.
namespace Engine::Json::Detail {

// Shortest text that reads back to the same value; always contains '.' or 'e' so that it
// reads back as a double and not as an integer. value must be finite.
std::string WriteDouble(double value);

// The fallback, and the reading it checks itself with, exposed so that tests run them on every
// library.
std::optional<double> ReadDoubleWithStrtod(std::string_view text);
std::string WriteDoubleWithPrintf(double value);

}  // namespace Engine::Json::Detail
