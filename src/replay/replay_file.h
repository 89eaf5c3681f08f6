#pragma once

#include <optional>
#include <string>

#include "replay/replay.h"

// A replay file read whole, or why it holds none. The file is only read, never moved or changed.
struct ReplayFileRead {
  std::optional<Replay> replay{};
  bool missing = false;
  // When there is no replay: "not found", "not valid JSON: ...", "taps[3]: ..."
  std::string problem{};

  static ReplayFileRead From(const std::string& path);
};
