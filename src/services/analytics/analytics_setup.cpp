/*
 * Stores the analytics settings as app state, then gives each of the two clients its outbox path
 * and endpoint, and the app-events client the key of this build as well.
 */
#include "services/analytics/analytics_setup.h"

#include <string>
#include <utility>

#include "platform/analytics/analytics_system.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"

namespace Services {

void ConfigureAnalytics(Engine::World& world, const AnalyticsSettings& settings) {
  world.EmplaceAppState<AnalyticsSettings>(settings);
  const AnalyticsFolder* folder = world.FindAppState<AnalyticsFolder>();
  // A missing AnalyticsFolder and one with an empty path both give an empty string, so neither
  // client is handed a bare file name.
  const auto outbox = [&](std::string_view file) {
    return folder && !folder->path.empty() ? Engine::PathInFolder(folder->path, file) : std::string();
  };
  auto& system = world.System<Engine::AnalyticsSystem>();
  Engine::AnalyticsClientOptions product;
  product.outboxPath = outbox(ProductAnalyticsOutboxFile);
  product.endpoint = settings.productAnalytics.endpoint;
  system.ProductAnalytics().Configure(std::move(product));
  Engine::AnalyticsClientOptions appEvents;
  appEvents.outboxPath = outbox(AppEventsOutboxFile);
  appEvents.endpoint = settings.appEvents.endpoint;
  appEvents.apiKey = settings.appEvents.KeyForBuild();
  system.AppEvents().Configure(std::move(appEvents));
}

}  // namespace Services
