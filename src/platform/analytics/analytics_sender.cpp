/*
 * Delivers the outbox one batch at a time. Step copies the oldest records into a post and leaves
 * them stored; Finished then removes them by id or sets the time of the next try. The inFlight
 * flag links the two, so the same records aren't read for a second batch while the first is
 * unanswered.
 */
#include "platform/analytics/analytics_sender.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/storage/json.h"

namespace Engine {

AnalyticsSender::AnalyticsSender(AnalyticsOutbox& outbox_, AnalyticsTransport& transport_,
                                 AnalyticsSenderSettings settings_)
    : outbox(outbox_), transport(transport_), settings(std::move(settings_)) {}

std::string AnalyticsSender::BatchBody(const std::string& apiKey, const std::vector<OutboxEvent>& batch) {
  // The records are JSON already: only the envelope is written here.
  std::string body = "{\"api_key\":" + Json::Serialize(Json::Value(apiKey)) + ",\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i > 0) body += ',';
    body += batch[i].line;
  }
  body += "]}";
  return body;
}

void AnalyticsSender::Step(std::int64_t nowMs) {
  transport.Poll();
  if (inFlight || nowMs < nextAttemptMs || settings.endpoint.empty()) return;
  const std::vector<OutboxEvent> batch = outbox.Oldest(settings.batchSize);
  if (batch.empty()) return;
  std::vector<std::string> ids;
  ids.reserve(batch.size());
  for (const OutboxEvent& event : batch) ids.push_back(event.id);
  // Set before Post, as a blocking transport runs Finished inside that call: set afterwards, the
  // flag would stay true and no further batch would go.
  inFlight = true;
  transport.Post(settings.endpoint, BatchBody(settings.apiKey, batch),
                 [this, ids = std::move(ids), nowMs](PostResult result) { Finished(ids, nowMs, std::move(result)); });
}

void AnalyticsSender::Finished(const std::vector<std::string>& ids, std::int64_t postedAtMs, PostResult result) {
  inFlight = false;
  lastResult = std::move(result);
  if (lastResult.Accepted()) {
    outbox.Remove(ids);
    failures = 0;
    nextAttemptMs = 0;
    return;
  }
  ++failures;
  std::int64_t wait = settings.firstRetryMs;
  // With the default settings, failures 1, 2 and 3 wait 1000, 2000 and 4000 ms; failure 11 reaches
  // 1024000, which the min below cuts to 600000. Doubling stops at the limit, so a long run of
  // failures can't overflow.
  for (int i = 1; i < failures && wait < settings.longestRetryMs; ++i) wait *= 2;
  // Counted from the posting, not the answer, so time spent on a slow request is part of the wait.
  nextAttemptMs = postedAtMs + std::min(wait, settings.longestRetryMs);
}

}  // namespace Engine
