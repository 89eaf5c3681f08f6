#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_transport.h"

namespace Engine {

struct AnalyticsSenderSettings {
  std::string endpoint{};
  std::string apiKey{};  // travels in the body; never logged
  std::size_t batchSize = 50;
  // After a batch is refused or the endpoint is not reached, the next try waits this long, twice
  // as long after each further failure, up to the longest wait.
  std::int64_t firstRetryMs = 1000;
  std::int64_t longestRetryMs = 10 * 60 * 1000;
};

// Delivers an outbox's events in batches, oldest first. An event leaves the outbox only once the
// endpoint has accepted its batch (a 2xx answer); a refused batch is tried again, whole, after a
// back-off. Time comes from the caller, so tests step it without waiting.
//
// Not thread-safe: one thread steps it (the sender's own on the desktop, the game's on the web).
class AnalyticsSender {
 public:
  AnalyticsSender(AnalyticsOutbox& outbox, AnalyticsTransport& transport, AnalyticsSenderSettings settings);

  // Posts the next batch when none is on its way and the back-off is over.
  void Step(std::int64_t nowMs);

  bool InFlight() const { return inFlight; }
  // When the next batch may go (0: at once).
  std::int64_t NextAttemptMs() const { return nextAttemptMs; }
  // Failures in a row since the last accepted batch.
  int Failures() const { return failures; }
  const PostResult& LastResult() const { return lastResult; }

  // The body of a batch: {"api_key": ..., "events": [records...]}.
  static std::string BatchBody(const std::string& apiKey, const std::vector<OutboxEvent>& batch);

 private:
  void Finished(const std::vector<std::string>& ids, std::int64_t postedAtMs, PostResult result);

  AnalyticsOutbox& outbox;
  AnalyticsTransport& transport;
  AnalyticsSenderSettings settings;
  bool inFlight = false;
  std::int64_t nextAttemptMs = 0;
  int failures = 0;
  PostResult lastResult;
};

}  // namespace Engine
