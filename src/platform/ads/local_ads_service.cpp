#include "platform/ads/local_ads_service.h"

#include <algorithm>
#include <utility>

namespace Engine {

LocalAdsService::LocalAdsService(LocalAdsSettings settings_) : settings(std::move(settings_)) {}

void LocalAdsService::Initialize(std::string_view /*gameId*/, bool testMode_) {
  if (initialized) return;
  initialized = true;
  testMode = testMode_;
  loads.assign(settings.placements.size(), Load{});
}

bool LocalAdsService::IsReady(std::string_view placement) const {
  if (!playing.empty()) return false;
  for (std::size_t i = 0; i < loads.size(); ++i)
    if (settings.placements[i] == placement && loads[i].loaded) return true;
  return false;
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
  StepLoads(dt);
  if (!playing.empty()) StepPlaying(dt);
}

// Placements load while an ad plays too; the one playing is loaded already.
void LocalAdsService::StepLoads(float dt) {
  std::vector<std::string> readied;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    Load& load = loads[i];
    if (load.loaded) continue;
    load.elapsed += dt;
    if (!Reached(load.elapsed, settings.loadSeconds)) continue;
    load.loaded = true;
    readied.push_back(settings.placements[i]);
  }
  for (const std::string& placement : readied) NotifyReady(placement);
}

void LocalAdsService::StepPlaying(float dt) {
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
    EndAd(Reached(playElapsed, settings.playSeconds) ? PlannedResult() : AdResult::Skipped);
    return;
  }
  playElapsed += dt;
  if (Reached(playElapsed, settings.playSeconds)) EndAd(PlannedResult());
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
  for (std::size_t i = 0; i < loads.size(); ++i)
    if (settings.placements[i] == placement) loads[i] = Load{};
  NotifyFinished(placement, result);
}

bool LocalAdsService::IsRewarded(std::string_view placement) const {
  const std::vector<std::string>& unrewarded = settings.unrewardedPlacements;
  return std::find(unrewarded.begin(), unrewarded.end(), placement) == unrewarded.end();
}

// Frame times summed as floats fall a hair short of a whole number of seconds.
bool LocalAdsService::Reached(double elapsed, double seconds) { return elapsed >= seconds - 1e-6; }

}  // namespace Engine
