#pragma once

#include <string>

// What a player shares of the run just played on a day's road, "Cornerline daily 2026-12-24: 143"
// (the run's score; see DailyRoad::ShareText); empty after a run on an ordinary road. The post-game
// screen's share control puts it before the run's link.
std::string DailyShareText();
