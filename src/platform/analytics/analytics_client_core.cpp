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

std::string AnalyticsClientCore::NextInsertId() {
  // "<start>-<count>", spelt in place: the string pieces of it cost an event three allocations.
  constexpr std::ptrdiff_t MostDigits = 20;  // of a 64-bit integer, its sign included
  char digits[2 * MostDigits + 1];
  char* const dash = std::to_chars(digits, digits + MostDigits, startedAtMs).ptr;
  *dash = '-';
  char* const end = std::to_chars(dash + 1, dash + 1 + MostDigits, ++logged).ptr;
  return std::string(digits, end);
}

void AnalyticsClientCore::FrameStep() {
  if (delivery) delivery->FrameStep();
}

void AnalyticsClientCore::FocusLost() {
  if (outbox) outbox->FlushToDevice();
  if (delivery) delivery->PageHidden();
}

void AnalyticsClientCore::AddProperties(Json::Record& record, const AnalyticsProperties& properties) {
  for (const AnalyticsProperties::Property& item : properties.Items())
    std::visit([&](const auto& value) { record.Add(item.name.Key(), value); }, item.value);
}

}  // namespace Engine
