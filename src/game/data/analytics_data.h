#pragma once

#include <string_view>

#include "services/analytics/analytics_settings.h"

namespace Game {

inline constexpr const char* AnalyticsFile = "analytics.json";

// The analytics file's text; `file` is how complaints name it. Complaints never quote a key.
Services::AnalyticsSettings ReadAnalyticsSettings(std::string_view text, std::string_view file);

}  // namespace Game
