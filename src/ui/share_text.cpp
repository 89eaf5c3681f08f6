/*
 * Builds the shared text from the link and, for a run with a daily date, the day's line.
 */
#include "ui/share_text.h"

#include "core/daily_road.h"
#include "replay/replay.h"

std::string ReplayLink(std::string_view pageAddress, std::string_view code) {
  return std::string(pageAddress) + "#replay=" + std::string(code);
}

std::string ShareText(const Replay& run, const std::string& link) {
  const std::string daily = DailyShareLine(run);
  // An ordinary run gives the bare link, with no leading space.
  return daily.empty() ? link : daily + " " + link;
}

std::string DailyShareLine(const Replay& run) {
  return run.dailyDate.empty() ? std::string() : DailyRoad::ShareText(run.dailyDate, run.score);
}
