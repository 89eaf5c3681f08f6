/*
 * Delivers events from the browser's frame loop, with no thread of its own. FrameStep steps the
 * sender, whose Post starts a fetch under a request number; the page stores the answer under that
 * number until Poll collects it in a later step. As the sender polls before it checks for a batch
 * in flight, one frame can take an answer and post the next batch. PageHidden goes round the
 * sender and gives the stored events straight to the beacon.
 */
#include <emscripten.h>

#include <map>
#include <string>

#include "platform/analytics/analytics_delivery.h"
#include "platform/function.h"

// The page posts with fetch and keeps each answer until a frame asks for it, so no call crosses
// back into the game from the browser's own callbacks.
EM_JS(void, cornerline_analytics_post, (int request, const char* url, const char* body), {
  const pending = (Module.cornerlineAnalytics = Module.cornerlineAnalytics || {});
  pending[request] = {done: false, status: 0, error: ""};
  fetch(UTF8ToString(url), {method: "POST", headers: {"Content-Type": "application/json"}, body: UTF8ToString(body),
                            keepalive: true})
      .then((response) => { pending[request] = {done: true, status: response.status, error: ""}; })
      .catch((error) => { pending[request] = {done: true, status: 0, error: String(error)}; });
});

// The HTTP status of a finished request (0 when it never reached the endpoint), or -1 while it is on its way.
EM_JS(int, cornerline_analytics_status, (int request), {
  const answer = (Module.cornerlineAnalytics || {})[request];
  if (!answer || !answer.done) return -1;
  delete Module.cornerlineAnalytics[request];
  return answer.status;
});

// A page being hidden may never run again: the browser sends the beacon on its own.
EM_JS(void, cornerline_analytics_beacon, (const char* url, const char* body), {
  if (navigator.sendBeacon) navigator.sendBeacon(UTF8ToString(url), new Blob([UTF8ToString(body)], {type: "application/json"}));
});

namespace Engine {

namespace {

// Pairs each fetch with its callback by request number, so that `done` runs inside Poll, on the
// game's own call stack.
class FetchTransport : public AnalyticsTransport {
 public:
  void Post(const std::string& url, const std::string& body, Engine::Function<void(PostResult)> done) override {
    // Numbers only rise, so a late answer can't be taken for that of a newer request.
    const int request = ++lastRequest;
    waiting[request] = std::move(done);
    // The page copies both strings during this call, so they needn't outlive it.
    cornerline_analytics_post(request, url.c_str(), body.c_str());
  }

  void Poll() override {
    for (auto it = waiting.begin(); it != waiting.end();) {
      // Reading a finished status also deletes the page's entry, so the value must be used now: a
      // second read would give -1, as if the request were still on its way.
      const int status = cornerline_analytics_status(it->first);
      if (status < 0) {
        ++it;
        continue;
      }
      // The callback is moved out and its entry erased before it runs, so the map no longer holds
      // a finished request if `done` posts again; an insertion leaves a std::map iterator valid.
      auto done = std::move(it->second);
      it = waiting.erase(it);
      // Only the status crosses over from the page, so a fixed text stands in for the browser's
      // own error when it is 0.
      done(PostResult{.status = status, .error = status == 0 ? "the endpoint was not reached" : ""});
    }
  }

 private:
  int lastRequest = 0;
  std::map<int, Engine::Function<void(PostResult)>> waiting;
};

}  // namespace

// The settings are copied for PageHidden before the sender takes the original by move. Members are
// built in declaration order, so transport must stay above sender, and settings too.
struct AnalyticsDelivery::Impl {
  Impl(AnalyticsOutbox& outbox_, AnalyticsSenderSettings settings_, AnalyticsClock clock_)
      : outbox(outbox_), settings(settings_), clock(std::move(clock_)), sender(outbox_, transport, std::move(settings_)) {}

  AnalyticsOutbox& outbox;
  AnalyticsSenderSettings settings;
  AnalyticsClock clock;
  FetchTransport transport;
  AnalyticsSender sender;
};

AnalyticsDelivery::AnalyticsDelivery(AnalyticsOutbox& outbox, AnalyticsSenderSettings settings, AnalyticsClock clock)
    : impl(std::make_unique<Impl>(outbox, std::move(settings), std::move(clock))) {}

AnalyticsDelivery::~AnalyticsDelivery() = default;

// Nothing sleeps here: new events are picked up by the next FrameStep.
void AnalyticsDelivery::Wake() {}

void AnalyticsDelivery::FrameStep() { impl->sender.Step(impl->clock()); }

// Sends everything stored, including a batch whose fetch is unanswered. The beacon brings back no
// answer from the endpoint, so no event is removed from the outbox on its account.
void AnalyticsDelivery::PageHidden() {
  const AnalyticsSenderSettings& settings = impl->settings;
  if (settings.endpoint.empty()) return;
  const std::vector<OutboxEvent> pending = impl->outbox.Oldest(impl->outbox.Count());
  // With 120 events and a batch size of 50, the beacons carry events 0-49, 50-99 and 100-119. The
  // batch size must be above 0 for the loop to advance.
  for (std::size_t at = 0; at < pending.size(); at += settings.batchSize) {
    const auto end = pending.begin() + static_cast<std::ptrdiff_t>(std::min(pending.size(), at + settings.batchSize));
    const std::vector<OutboxEvent> batch(pending.begin() + static_cast<std::ptrdiff_t>(at), end);
    cornerline_analytics_beacon(settings.endpoint.c_str(), AnalyticsSender::BatchBody(settings.apiKey, batch).c_str());
  }
}

}  // namespace Engine
