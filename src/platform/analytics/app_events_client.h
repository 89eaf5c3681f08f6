#pragma once

#include <optional>
#include <string_view>

#include "platform/analytics/analytics_client_core.h"
#include "platform/analytics/analytics_properties.h"
#include "platform/function.h"

namespace Engine {

class World;

// The app-events client: named events with an optional value to sum and parameters. Reached as
// AppEventsClient::Instance(world). Its key is the build's, set with the options.
class AppEventsClient {
 public:
  // The event activation sends, by the service's own name.
  static constexpr std::string_view ActivateAppEvent = "activate_app";

  static AppEventsClient& Instance(World& world);

  void Configure(AnalyticsClientOptions options) { core.Configure(std::move(options)); }
  bool IsInitialized() const { return core.Started(); }
  // `done` runs once the outbox is open, before this returns.
  void Initialize(const Engine::Function<void()>& done);
  void ActivateApp();
  // Before initialisation the event is dropped.
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum = std::nullopt,
                   const AnalyticsProperties& parameters = {});

  AnalyticsOutbox* Outbox() const { return core.Outbox(); }
  AnalyticsClientCore& Core() { return core; }

 private:
  AnalyticsClientCore core;
};

}  // namespace Engine
