#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_delivery.h"
#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_properties.h"
#include "platform/function.h"
#include "platform/storage/json_record.h"

namespace Engine {

// Where a client keeps its events and where it sends them; the app sets it before the first scene.
struct AnalyticsClientOptions {
  std::string outboxPath;  // empty: the events stay in memory
  std::string endpoint;    // empty: nothing leaves the machine
  std::string apiKey;      // for a client whose key is not given at initialisation
  std::size_t maxOutboxBytes = AnalyticsOutbox::DefaultMaxBytes;
  AnalyticsSenderSettings sending;  // endpoint and key are filled in from the fields above
  AnalyticsClock clock;             // empty: the system's clock
};

// What both clients share: the outbox, its delivery, and the ids that let a service count an event
// that arrives twice (sent just before a kill, sent again after) once.
class AnalyticsClientCore {
 public:
  void Configure(AnalyticsClientOptions options_) { options = std::move(options_); }
  const AnalyticsClientOptions& Options() const { return options; }

  // Opens the outbox with what earlier runs left in it and starts delivering; only the first call counts.
  void Start(const std::string& apiKey);
  bool Started() const { return outbox != nullptr; }

  // Keeps an event in the outbox, its line begun with "insert_id" ("<start time>-<number>", unique
  // across runs) and "time"; `addMembers` writes the client's members after them, into the line
  // itself.
  void Log(const Engine::Function<void(Json::Record&)>& addMembers);
  std::int64_t Now() const { return options.clock ? options.clock() : SystemMilliseconds(); }

  AnalyticsOutbox* Outbox() const { return outbox.get(); }
  void FrameStep();
  // The app may not come back: the outbox goes to the device, and a browser beacons what waits.
  void FocusLost();

  // The properties as members of the record; of several with one name, the last value in the
  // first's place.
  static void AddProperties(Json::Record& record, const AnalyticsProperties& properties);

 private:
  AnalyticsClientOptions options;
  std::unique_ptr<AnalyticsOutbox> outbox;
  std::unique_ptr<AnalyticsDelivery> delivery;  // only with an endpoint
  std::int64_t startedAtMs = 0;
  std::int64_t logged = 0;
};

}  // namespace Engine
