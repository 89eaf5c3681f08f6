#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One run as it can be played again: the road's seed, the runner worn, the designer data it was
// played with, and the simulation steps at which the player acted. The game simulates in fixed
// steps, so a step number says exactly when a tap landed, on every machine and in every build.
struct Replay {
  // The seed the run's road was laid from (see RoadSeed).
  std::uint64_t roadSeed = 0;
  // The day's road it was played on, "YYYY-MM-DD"; empty for an ordinary run.
  std::string dailyDate{};
  // The place of the runner worn in the market's list.
  std::int32_t character = 0;
  // Of the designer data the run was played with: a replay made with other data would be another
  // run, so it is refused.
  std::uint32_t dataHash = 0;
  // Steps counted from the run's start, in order: every tap the runner took as a turn, and every
  // revive.
  std::vector<std::uint32_t> taps{};
  std::vector<std::uint32_t> revives{};
  // What the run came to, so that playing it again can be checked against it.
  std::int32_t score = 0;
  std::uint32_t frames = 0;
};
