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
      // A failing ad never gets as far as the screen.
      if (presenter && PlannedResult() != AdResult::Failed) OpenBreak();
      NotifyStarted(playing);
    }
    if (breakShown) {
      // Judged by what the player saw when closing: the frame before this one's time.
      if (!closeRequested) {
        playElapsed += dt;
        presenter->Show(playElapsed);
        return;
      }
      const bool watched = Reached(playElapsed, settings.playSeconds);
      EndAd(watched ? PlannedResult() : AdResult::Skipped);
      return;
    }
    playElapsed += dt;
    if (!Reached(playElapsed, settings.playSeconds)) return;
    EndAd(PlannedResult());
    return;
  }

  if (!loading) return;
  loadElapsed += dt;
  if (!Reached(loadElapsed, settings.loadSeconds)) return;
  loading = false;
  loaded = true;
  for (const std::string& placement : settings.placements) NotifyReady(placement);
}

void LocalAdsService::OpenBreak() {
  const bool rewarded = IsRewarded(playing);
  shownBreak = AdBreak{.placement = playing,
                       .rewarded = rewarded,
                       .seconds = settings.playSeconds,
                       .closableAfter = rewarded ? 0 : std::min(settings.unrewardedCloseSeconds, settings.playSeconds)};
  breakShown = true;
  closeRequested = false;
  presenter->Open(shownBreak, [this] { OnBreakClosed(); });
  presenter->Show(0);
}

// The close is pressed in the frame's input; the ad ends in the same frame's step.
void LocalAdsService::OnBreakClosed() {
  if (breakShown && Reached(playElapsed, shownBreak.closableAfter)) closeRequested = true;
}

void LocalAdsService::EndAd(AdResult result) {
  if (!scripted.empty()) scripted.pop_front();
  if (std::exchange(breakShown, false)) presenter->Dismiss();
  closeRequested = false;
  const std::string placement = std::exchange(playing, {});
  loaded = false;
  loading = true;
  loadElapsed = 0;
  NotifyFinished(placement, result);
}

bool LocalAdsService::Serves(std::string_view placement) const {
  return std::find(settings.placements.begin(), settings.placements.end(), placement) != settings.placements.end();
}

bool LocalAdsService::IsRewarded(std::string_view placement) const {
  const std::vector<std::string>& unrewarded = settings.unrewardedPlacements;
  return std::find(unrewarded.begin(), unrewarded.end(), placement) == unrewarded.end();
}

// Frame times summed as floats fall a hair short of a whole number of seconds.
bool LocalAdsService::Reached(double elapsed, double seconds) { return elapsed >= seconds - 1e-6; }

}  // namespace Engine
