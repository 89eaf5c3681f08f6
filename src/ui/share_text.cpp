#include "ui/share_text.h"

#include "replay/replay.h"

std::string ReplayLink(std::string_view pageAddress, std::string_view code) {
  return std::string(pageAddress) + "#replay=" + std::string(code);
}

std::string ShareText(const Replay& run, const std::string& link) {
  const std::string daily = DailyShareLine(run);
  return daily.empty() ? link : daily + " " + link;
}

// The daily road writes the day's line; until it is part of the game no run is a daily one, and
// SHARE copies the link alone.
std::string DailyShareLine(const Replay& /*run*/) { return {}; }
