#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

struct CommandLine;

// How the value after a flag is written.
enum class ValueShape {
  None,     // the flag stands alone
  Integer,  // a whole number that fits an int
  Number,   // a finite decimal number as JSON writes it: 0.4, 1e2
  Size,     // WxH in pixels, each side checked against the range
  Text,     // a folder or file name, never empty
  Seed,     // a whole number of 0 or more, up to 64 bits
  Choice,   // one of the words of the flag's choices
  Date,     // a day of the calendar, YYYY-MM-DD
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// A flag's value once read; only the member of the flag's shape holds it.
struct FlagValue {
  int integer = 0;
  double number = 0;
  WindowSize size;
  std::string text;
  std::uint64_t seed = 0;
};

// The numbers a value may take (for a size, each side): from low, itself allowed or not, to high.
struct ValueRange {
  double low = -std::numeric_limits<double>::infinity();
  bool lowAllowed = true;
  double high = std::numeric_limits<double>::infinity();

  bool Contains(double value) const { return (lowAllowed ? value >= low : value > low) && value <= high; }
};

// One flag: how it is spelt and written, what --help says of it, what its errors call its value
// and where the value goes. Every member has an initialiser, so each entry names only what it has.
struct CommandLineFlag {
  std::string_view name{};
  std::string_view alias{};  // a short spelling, or empty
  ValueShape shape = ValueShape::None;
  std::string_view valueName{};  // the value in the usage: N, WxH, FILE
  std::string_view help{};       // one line
  // "NAME needs <needs>" when the value is missing (or, for text, empty);
  // "NAME needs <wants>, not "VALUE"" when it has the wrong shape or is out of range.
  std::string_view needs{};
  std::string_view wants{};
  ValueRange range{};
  std::string_view choices{};  // a choice flag's words, separated by "|"
  void (*store)(CommandLine& line, const FlagValue& value) = nullptr;

  // As the usage shows it: "--size WxH", "--help, -h".
  std::string Spelling() const;
};

// Every flag, in the order the usage lists them.
std::span<const CommandLineFlag> CommandLineFlags();
