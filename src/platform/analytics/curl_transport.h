#pragma once

#include <string>

#include "platform/analytics/analytics_transport.h"
#include "platform/function.h"

namespace Engine {

// A blocking HTTP POST through libcurl (desktop only). `cancelled` is asked while a request is on
// its way, so an app that is closing never waits for a slow endpoint.
class CurlTransport : public AnalyticsTransport {
 public:
  explicit CurlTransport(Engine::Function<bool()> cancelled = {});
  void Post(const std::string& url, const std::string& body, Engine::Function<void(PostResult)> done) override;

  static constexpr long ConnectTimeoutSeconds = 10;
  static constexpr long TimeoutSeconds = 30;

 private:
  Engine::Function<bool()> cancelled;
};

}  // namespace Engine
