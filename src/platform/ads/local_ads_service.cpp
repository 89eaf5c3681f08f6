#include "platform/ads/local_ads_service.h"

#include <algorithm>
#include <utility>

namespace Engine {

LocalAdsService::LocalAdsService(LocalAdsSettings settings_) : settings(std::move(settings_)) {}

void LocalAdsService::Initialize(std::string_view /*gameId*/, bool testMode_) {
  if (initialized) return;
  initialized = true;
  testMode = testMode_;
  loading = true;
  loadElapsed = 0;
}

bool LocalAdsService::IsReady(std::string_view placement) const {
  return loaded && playing.empty() && Serves(placement);
}

void LocalAdsService::Show(std::string_view placement) {
  if (!IsReady(placement)) {
    pendingErrors.push_back("The placement \"" + std::string(placement) + "\" is not ready.");
    return;
  }
  playing = placement;
  startReported = false;
  playElapsed = 0;
}

// State changes come before the notifications, so a listener asking the service from its handler
// sees the state the notification reports.
void LocalAdsService::Step(float dt) {
  for (const std::string& message : std::exchange(pendingErrors, {})) NotifyError(message);

  if (!playing.empty()) {
    if (!startReported) {
      startReported = true;
      NotifyStarted(playing);
    }
    playElapsed += dt;
    if (!Reached(playElapsed, settings.playSeconds)) return;
    AdResult result = settings.result;
    if (!scripted.empty()) {
      result = scripted.front();
      scripted.pop_front();
    }
    const std::string placement = std::exchange(playing, {});
    loaded = false;
    loading = true;
    loadElapsed = 0;
    NotifyFinished(placement, result);
    return;
  }

  if (!loading) return;
  loadElapsed += dt;
  if (!Reached(loadElapsed, settings.loadSeconds)) return;
  loading = false;
  loaded = true;
  for (const std::string& placement : settings.placements) NotifyReady(placement);
}

bool LocalAdsService::Serves(std::string_view placement) const {
  return std::find(settings.placements.begin(), settings.placements.end(), placement) != settings.placements.end();
}

// Frame times summed as floats fall a hair short of a whole number of seconds.
bool LocalAdsService::Reached(double elapsed, double seconds) { return elapsed >= seconds - 1e-6; }

}  // namespace Engine
