#include "platform/analytics/analytics_client_core.h"

#include <chrono>
#include <type_traits>
#include <variant>

namespace Engine {

std::int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void AnalyticsClientCore::Start(const std::string& apiKey) {
  if (outbox) return;
  startedAtMs = Now();
  outbox = std::make_unique<AnalyticsOutbox>(options.outboxPath, options.maxOutboxBytes);
  outbox->Load();
  if (options.endpoint.empty()) return;
  AnalyticsSenderSettings sending = options.sending;
  sending.endpoint = options.endpoint;
  sending.apiKey = apiKey;
  AnalyticsClock clock = options.clock ? options.clock : AnalyticsClock(&SystemMilliseconds);
  delivery = std::make_unique<AnalyticsDelivery>(*outbox, std::move(sending), std::move(clock));
  outbox->SetAppended([this] { delivery->Wake(); });
}

void AnalyticsClientCore::Log(Json::Value record) {
  if (!outbox) return;
  const std::string id = std::to_string(startedAtMs) + "-" + std::to_string(++logged);
  Json::Value line = Json::Value::MakeObject();
  line.Set("insert_id", id);
  line.Set("time", Now());
  if (Json::Value::Members* members = record.AsObject())
    for (Json::Value::Member& member : *members) line.Set(member.key, std::move(member.value));
  outbox->Append(id, Json::Serialize(line));
}

void AnalyticsClientCore::FrameStep() {
  if (delivery) delivery->FrameStep();
}

void AnalyticsClientCore::FocusLost() {
  if (outbox) outbox->FlushToDevice();
  if (delivery) delivery->PageHidden();
}

Json::Value AnalyticsClientCore::ToJson(const AnalyticsProperties& properties) {
  Json::Value object = Json::Value::MakeObject();
  for (const AnalyticsProperties::Property& item : properties.Items())
    std::visit([&](const auto& value) { object.Set(item.name, Json::Value(value)); }, item.value);
  return object;
}

}  // namespace Engine
