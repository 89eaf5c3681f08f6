/*
 * Turns each app event into one JSON record, written by a callback that the client's core runs on
 * the record it supplies.
 */
#include "platform/analytics/app_events_client.h"

#include "platform/analytics/analytics_system.h"
#include "platform/scene/world.h"

namespace Engine {

AppEventsClient& AppEventsClient::Instance(World& world) { return world.System<AnalyticsSystem>().AppEvents(); }

void AppEventsClient::Initialize(const Engine::Function<void()>& done) {
  core.Start(core.Options().apiKey);
  if (done) done();
}

void AppEventsClient::ActivateApp() { LogAppEvent(ActivateAppEvent); }

void AppEventsClient::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                  const AnalyticsProperties& parameters) {
  if (!IsInitialized()) return;
  core.Log([&](Json::Record& line) {
    line.Add("event_name", name);
    // Tests whether a value was given, not what it is: a sum of 0 is still written.
    if (valueToSum) line.Add("value_to_sum", *valueToSum);
    // Without parameters the record has no "parameters" object at all, rather than an empty one.
    if (parameters.Empty()) return;
    line.Open("parameters");
    AnalyticsClientCore::AddProperties(line, parameters);
    line.Close();
  });
}

}  // namespace Engine
