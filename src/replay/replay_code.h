#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

// A run written as a short text a friend can be sent: it goes in a link, so it keeps to the
// characters a URL carries as they are (A-Z a-z 0-9 - _), and it carries a checksum, so a code
// mangled on its way is refused rather than played as another run.
//
// Inside, in order: a format byte; the road seed (8 bytes) and the designer data's hash (4 bytes),
// both little-endian; then as variable-length numbers the daily date (days since 2000-01-01 plus
// one, 0 for an ordinary run), the character, the score, the frames, the number of taps and each
// tap's steps after the one before, the same for the revives; last the CRC-32 of all of it.
namespace ReplayCode {

// The format this build writes; a code of another is refused by name.
inline constexpr int Format = 1;
// Far more than any run needs (an hour of taps), and small enough for any browser's address bar.
inline constexpr std::size_t MaxLength = 32768;

// The code of a replay, or nothing when the replay cannot be written as one: a daily date that is
// not a date from 2000 on, a negative character or score, or steps out of order.
std::optional<std::string> Encode(const Replay& replay);

struct Decoded {
  std::optional<Replay> replay{};
  // What was wrong, one line for the player: set when there is no replay.
  std::string error{};
};

// Reads a code back. Any text is safe to give it: what is not a whole code of a known format comes
// back as an error saying what was wrong.
Decoded Decode(std::string_view code);

}  // namespace ReplayCode
