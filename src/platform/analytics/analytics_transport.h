#pragma once

#include <string>

#include "platform/function.h"

namespace Engine {

// How a batch fared: the HTTP status when the endpoint answered (0 when it was never reached),
// and what went wrong otherwise.
struct PostResult {
  long status = 0;
  std::string error;
  bool Accepted() const { return status >= 200 && status < 300; }
};

// Carries one JSON body to an endpoint by HTTP POST. `done` is called exactly once, on the thread
// that steps the sender: from inside Post where the platform blocks (desktop, on the sender's own
// thread), or from a later step where it does not (the web).
class AnalyticsTransport {
 public:
  virtual ~AnalyticsTransport() = default;
  virtual void Post(const std::string& url, const std::string& body, Engine::Function<void(PostResult)> done) = 0;
  // Called by the sender at every step, so a transport that is answered later can hand the answer over.
  virtual void Poll() {}
};

}  // namespace Engine
