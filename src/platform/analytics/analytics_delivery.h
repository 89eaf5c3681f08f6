#pragma once

#include <cstdint>
#include <memory>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_sender.h"
#include "platform/function.h"

namespace Engine {

// Milliseconds since the epoch, the time analytics events and session ids are told in.
using AnalyticsClock = Engine::Function<std::int64_t()>;
std::int64_t SystemMilliseconds();

// Sends an outbox's events away from the frame: on the desktop a thread of its own posts them with
// libcurl (desktop_analytics_delivery.cpp); in a browser fetch posts them from the frames and
// sendBeacon hands over what is left when the page is hidden (web_analytics_delivery.cpp). An
// endpoint that cannot be reached costs a frame nothing.
class AnalyticsDelivery {
 public:
  AnalyticsDelivery(AnalyticsOutbox& outbox, AnalyticsSenderSettings settings, AnalyticsClock clock);
  ~AnalyticsDelivery();
  AnalyticsDelivery(const AnalyticsDelivery&) = delete;
  AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

  // New events are in the outbox.
  void Wake();
  // Once a frame, on the game's thread.
  void FrameStep();
  // The app may not come back: a browser hands what is still in the outbox to the page's beacon.
  // Those events stay in the outbox until a batch is accepted, so one may arrive twice; its
  // "insert_id" lets the service count it once.
  void PageHidden();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
