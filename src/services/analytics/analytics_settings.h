#pragma once

#include <string>

#include "platform/log.h"

namespace Services {

// One service's address and keys. The keys are settings of the build, never logged or shown.
struct AnalyticsDestination {
  std::string endpoint;  // empty: the events stay on the machine
  std::string developmentKey;
  std::string releaseKey;

  const std::string& KeyForBuild() const { return Engine::IsDevelopmentBuild() ? developmentKey : releaseKey; }
};

// The analytics file: both services, the client's own logging and whether data is sent at all.
struct AnalyticsSettings {
  bool logging = false;
  bool sendData = true;
  AnalyticsDestination productAnalytics;
  AnalyticsDestination appEvents;
};

// Where the outboxes live: the data folder the app holds, or empty when it holds none.
struct AnalyticsFolder {
  std::string path;
};

}  // namespace Services
