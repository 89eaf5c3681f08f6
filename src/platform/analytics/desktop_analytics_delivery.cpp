/*
 * Runs the sender on one background thread, which sleeps on wake while the outbox is empty or a
 * back-off lasts. Wake and the destructor change their flags under the mutex before notifying, so
 * a change can't slip between Run's check and its sleep. Run releases the mutex while it posts, so
 * a slow request doesn't block a caller of Wake.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/analytics/analytics_delivery.h"
#include "platform/analytics/curl_transport.h"

namespace Engine {

// The sender's own thread sleeps until events arrive or a back-off ends, and posts with libcurl.
struct AnalyticsDelivery::Impl {
  Impl(AnalyticsOutbox& outbox_, AnalyticsSenderSettings settings, AnalyticsClock clock_)
      : outbox(outbox_),
        clock(std::move(clock_)),
        transport([this] { return stopping.load(); }),
        sender(outbox_, transport, std::move(settings)),
        thread([this] { Run(); }) {}

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      // Atomic because the transport's cancel check reads it without the mutex; that check ends a
      // running request early, so join needn't wait out its timeout.
      stopping = true;
    }
    wake.notify_one();
    thread.join();
  }

  void Wake() {
    {
      std::lock_guard lock(mutex);
      woken = true;
    }
    wake.notify_one();
  }

  void Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      // Cleared before Step, so a Wake that arrives during the post is still seen after it and
      // causes another round.
      woken = false;
      lock.unlock();
      sender.Step(clock());
      lock.lock();
      if (stopping || woken) continue;
      if (outbox.Count() == 0) {
        wake.wait(lock, [this] { return stopping || woken; });
        continue;
      }
      // After an accepted batch NextAttemptMs is 0, so the wait is negative and the next batch
      // follows without a sleep.
      const std::int64_t wait = sender.NextAttemptMs() - clock();
      if (wait > 0) wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return stopping.load() || woken; });
    }
  }

  AnalyticsOutbox& outbox;
  AnalyticsClock clock;
  std::mutex mutex;
  std::condition_variable wake;
  bool woken = false;
  std::atomic<bool> stopping{false};
  CurlTransport transport;
  AnalyticsSender sender;
  std::thread thread;  // last: it starts once everything it uses is made
};

AnalyticsDelivery::AnalyticsDelivery(AnalyticsOutbox& outbox, AnalyticsSenderSettings settings, AnalyticsClock clock)
    : impl(std::make_unique<Impl>(outbox, std::move(settings), std::move(clock))) {}

AnalyticsDelivery::~AnalyticsDelivery() = default;

void AnalyticsDelivery::Wake() { impl->Wake(); }

// The thread alone steps the sender; a step from the frame as well would break its one-thread
// rule.
void AnalyticsDelivery::FrameStep() {}

void AnalyticsDelivery::PageHidden() {}

}  // namespace Engine
