#pragma once

#include <string_view>

#include "services/analytics/analytics_settings.h"

namespace Engine {
class World;
}

namespace Services {

inline constexpr std::string_view ProductAnalyticsOutboxFile = "analytics-product.jsonl";
inline constexpr std::string_view AppEventsOutboxFile = "analytics-app-events.jsonl";

// Readies both clients before the first scene: their outboxes in the AnalyticsFolder the app set
// (in memory when there is none), their endpoints, and the settings the managers read when created.
void ConfigureAnalytics(Engine::World& world, const AnalyticsSettings& settings);

}  // namespace Services
