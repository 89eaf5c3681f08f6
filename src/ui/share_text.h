#pragma once

#include <string>
#include <string_view>

struct Replay;

// The link to the web page that plays a shared run: the page's address with the run's code in the
// fragment, which the page reads and no server ever sees.
std::string ReplayLink(std::string_view pageAddress, std::string_view code);

// What SHARE copies: the link, and before it, after a daily run, the day's line with its score.
std::string ShareText(const Replay& run, const std::string& link);

// The day's line of a daily run ("Cornerline daily 2026-12-24: 143"), empty for an ordinary run.
std::string DailyShareLine(const Replay& run);
