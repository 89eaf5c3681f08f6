#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "replay/replay.h"

// A replay as a JSON file: the fields of Replay under their own names and a "version", the road's
// seed written as a decimal text (a 64-bit number would not survive a reader that keeps numbers
// as doubles).
namespace ReplayText {

inline constexpr int Version = 1;

std::string Write(const Replay& replay);
// The replay in a text, or what is wrong with it, naming the field ("taps[3]: expected ...").
std::variant<Replay, std::string> Read(std::string_view text);

}  // namespace ReplayText
