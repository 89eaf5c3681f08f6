#include "platform/analytics/product_analytics_client.h"

#include "platform/analytics/analytics_system.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace Engine {

ProductAnalyticsClient& ProductAnalyticsClient::Instance(World& world) {
  return world.System<AnalyticsSystem>().ProductAnalytics();
}

void ProductAnalyticsClient::Initialize(const std::string& apiKey) {
  if (IsInitialized()) return;
  core.Start(apiKey);
  sessionId = lastEventMs = core.Now();
  if (logging) Log::Info("Product analytics: initialised, session " + std::to_string(sessionId));
}

void ProductAnalyticsClient::RenewSessionIfQuiet(std::int64_t now) {
  if (sessionId == NoSession || now - lastEventMs <= SessionTimeoutMs) return;
  sessionId = lastEventMs = now;
  if (logging) Log::Info("Product analytics: new session " + std::to_string(sessionId));
}

std::int64_t ProductAnalyticsClient::SessionId() {
  RenewSessionIfQuiet(core.Now());
  return sessionId;
}

void ProductAnalyticsClient::LogEvent(std::string_view name, const AnalyticsProperties& properties) {
  const Json::Value props = AnalyticsClientCore::ToJson(properties);
  if (logging)
    Log::Info("Product analytics: " + std::string(IsInitialized() ? "" : "not initialised, dropped ") + "\"" +
              std::string(name) + "\" " + Json::Serialize(props));
  if (!IsInitialized()) return;
  const std::int64_t now = core.Now();
  RenewSessionIfQuiet(now);
  lastEventMs = now;
  Json::Value record = Json::Value::MakeObject();
  record.Set("session_id", sessionId);
  record.Set("event_type", name);
  record.Set("event_properties", props);
  core.Log(std::move(record));
}

}  // namespace Engine
