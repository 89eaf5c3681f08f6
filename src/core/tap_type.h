#pragma once

#include <cstdint>

// The grade of a tap. The values are stored and compared as integers elsewhere, so they are fixed.
enum class TapType : std::int32_t {
  Red = 0,
  Yellow = 1,
  Green = 2,
  // The tap that starts the runner, at the start of a run and after a revive; never graded.
  Initial = 3,
};
