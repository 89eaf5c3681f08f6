#include "platform/analytics/analytics_client_core.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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

void AnalyticsClientCore::Log(const Engine::Function<void(Json::Record&)>& addMembers) {
  if (!outbox) return;
  // "<start>-<count>", spelt in place: the string pieces of it cost an event three allocations.
  constexpr std::ptrdiff_t MostDigits = 20;  // of a 64-bit integer, its sign included
  char digits[2 * MostDigits + 1];
  char* const dash = std::to_chars(digits, digits + MostDigits, startedAtMs).ptr;
  *dash = '-';
  char* const end = std::to_chars(dash + 1, dash + 1 + MostDigits, ++logged).ptr;
  std::string id(digits, end);
  Json::Record line;
  line.Add("insert_id", id).Add("time", Now());
  addMembers(line);
  outbox->Append(std::move(id), line.Text());
}

void AnalyticsClientCore::FrameStep() {
  if (delivery) delivery->FrameStep();
}

void AnalyticsClientCore::FocusLost() {
  if (outbox) outbox->FlushToDevice();
  if (delivery) delivery->PageHidden();
}

void AnalyticsClientCore::AddProperties(Json::Record& record, const AnalyticsProperties& properties) {
  // A record holds each name once, and the events' lines have always kept a repeated name where
  // it first came with the value it was given last. Events carry a handful of properties.
  const std::vector<AnalyticsProperties::Property>& items = properties.Items();
  const auto sameName = [](std::string_view name) {
    return [name](const AnalyticsProperties::Property& other) { return other.name.Text() == name; };
  };
  for (auto item = items.begin(); item != items.end(); ++item) {
    const std::string_view name = item->name.Text();
    if (std::any_of(items.begin(), item, sameName(name))) continue;
    const auto last = std::find_if(items.rbegin(), items.rend(), sameName(name));
    std::visit([&](const auto& value) { record.Add(item->name.Key(), value); }, last->value);
  }
}

}  // namespace Engine
