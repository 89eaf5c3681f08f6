/*
 * Groups events into sessions by the quiet time between them and hands each event to the core as a
 * JSON record. Initialize begins the first session, and LogEvent and SessionId both go through
 * RenewSessionIfQuiet before they use the id.
 */
#include "platform/analytics/product_analytics_client.h"

#include "platform/analytics/analytics_system.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace Engine {

ProductAnalyticsClient& ProductAnalyticsClient::Instance(World& world) {
  return world.System<AnalyticsSystem>().ProductAnalytics();
}

void ProductAnalyticsClient::Initialize(const std::string& apiKey) {
  // A second call changes nothing: the first key and the running session stay.
  if (IsInitialized()) return;
  core.Start(apiKey);
  sessionId = lastEventMs = core.Now();
  if (logging) Log::Info("Product analytics: initialised, session " + std::to_string(sessionId));
}

void ProductAnalyticsClient::RenewSessionIfQuiet(std::int64_t now) {
  // A gap of exactly 300000 ms keeps the session; 300001 ms begins a new one. Before
  // initialisation the id stays NoSession.
  if (sessionId == NoSession || now - lastEventMs <= SessionTimeoutMs) return;
  sessionId = lastEventMs = now;
  if (logging) Log::Info("Product analytics: new session " + std::to_string(sessionId));
}

std::int64_t ProductAnalyticsClient::SessionId() {
  // A read that finds the session still fresh leaves lastEventMs alone, so reading the id doesn't
  // prolong a session.
  RenewSessionIfQuiet(core.Now());
  return sessionId;
}

void ProductAnalyticsClient::LogEvent(std::string_view name, const AnalyticsProperties& properties) {
  // Logged ahead of the initialisation check, so dropped events show in the log too.
  if (logging) {
    Json::Record props;
    AnalyticsClientCore::AddProperties(props, properties);
    Log::Info("Product analytics: " + std::string(IsInitialized() ? "" : "not initialised, dropped ") + "\"" +
              std::string(name) + "\" " + props.Text());
  }
  if (!IsInitialized()) return;
  const std::int64_t now = core.Now();
  // Must come before lastEventMs is updated, or the gap would be 0 and no session would ever end.
  RenewSessionIfQuiet(now);
  lastEventMs = now;
  core.Log([&](Json::Record& line) {
    line.Add("session_id", sessionId).Add("event_type", name).Open("event_properties");
    AnalyticsClientCore::AddProperties(line, properties);
    line.Close();
  });
}

}  // namespace Engine
