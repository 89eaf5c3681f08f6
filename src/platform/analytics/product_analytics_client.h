#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_client_core.h"
#include "platform/analytics/analytics_properties.h"

namespace Engine {

class World;

// The product-analytics client: events with properties, grouped into sessions. Reached as
// ProductAnalyticsClient::Instance(world), the world's one client.
//
// A session is told by its id, the time it began in milliseconds since the epoch. It is kept across
// a pause shorter than SessionTimeoutMs (the app in the background, a call): the first event or read
// of the id after a longer quiet begins a new one. A new run of the app always begins one.
class ProductAnalyticsClient {
 public:
  static constexpr std::int64_t SessionTimeoutMs = 5 * 60 * 1000;
  static constexpr std::int64_t NoSession = -1;

  static ProductAnalyticsClient& Instance(World& world);

  void Configure(AnalyticsClientOptions options) { core.Configure(std::move(options)); }
  void SetLogging(bool on) { logging = on; }
  bool Logging() const { return logging; }
  // The key travels with every batch and is never logged.
  void Initialize(const std::string& apiKey);
  bool IsInitialized() const { return core.Started(); }

  // Before initialisation the event is dropped, as nothing may be sent.
  void LogEvent(std::string_view name, const AnalyticsProperties& properties);
  // NoSession before initialisation.
  std::int64_t SessionId();

  AnalyticsOutbox* Outbox() const { return core.Outbox(); }
  AnalyticsClientCore& Core() { return core; }

 private:
  void RenewSessionIfQuiet(std::int64_t now);

  AnalyticsClientCore core;
  bool logging = false;
  std::int64_t sessionId = NoSession;
  std::int64_t lastEventMs = 0;
};

}  // namespace Engine
