/*
 * Turns the game's calls and the page's queued events into a state machine with at most one ad
 * playing. Initialize, IsReady and Show reach the bridge once their guards pass; what the page
 * tells comes back through Step, which hands each event to Take and so to the listeners. A show is
 * known by its number, and whether a result, a throw or the timeout ends it, it leaves through
 * End.
 */
#include "platform/ads/page_ads_service.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/log.h"

namespace Engine {

namespace {

// The match is exact, case included. An unknown name gives nullopt rather than Failed, so that
// TakeFinished can log the text first.
std::optional<AdResult> ResultNamed(std::string_view name) {
  if (name == "finished") return AdResult::Finished;
  if (name == "skipped") return AdResult::Skipped;
  if (name == "failed") return AdResult::Failed;
  return std::nullopt;
}

// One line about what the page's object got wrong, joined out of line: there are many such lines
// and they cost the download more than they cost the page.
void Report(LogLevel level, std::initializer_list<std::string_view> parts) {
  std::string line = "The page's ad object ";
  for (std::string_view part : parts) line += part;
  Log::Write(level, line);
}

}  // namespace

// The bridge must not be null, since it is asked at once; OpenPageAdsBridge returns null when the
// page has no ad object.
PageAdsService::PageAdsService(std::unique_ptr<PageAdsBridge> bridge_) : bridge(std::move(bridge_)) {
  const std::string problem = bridge->Problem();
  supported = problem.empty();
  if (!supported) Report(LogLevel::Error, {"cannot serve ads (", problem, "): no ads are offered"});
}

void PageAdsService::Initialize(std::string_view gameId, bool testMode) {
  if (!supported || initializeAsked) return;
  initializeAsked = true;
  bridge->Initialize(gameId, testMode);
}

bool PageAdsService::IsReady(std::string_view placement) const {
  // The page's own answer comes last, so its ready() is not called before initialisation or during
  // an ad.
  return initialized && !IsPlaying() && bridge->IsReady(placement);
}

void PageAdsService::Show(std::string_view placement) {
  if (!IsReady(placement)) {
    pendingErrors.push_back("The placement \"" + std::string(placement) + "\" is not ready.");
    return;
  }
  playing = placement;
  // Numbers only grow: if show 1 timed out and show 2 plays, a late callback tagged 1 does not
  // match.
  playingShow = ++lastShow;
  startReported = false;
  playElapsed = 0;
  bridge->Show(placement, playingShow);
}

// State changes come before the notifications, so a listener asking the service from its handler
// sees the state the notification reports.
void PageAdsService::Step(float dt) {
  // The list is emptied before the handlers run, so a handler whose Show is refused adds to a
  // fresh one, told at the next Step.
  for (const std::string& message : std::exchange(pendingErrors, {})) NotifyError(message);
  for (const PageAdsEvent& event : bridge->TakeEvents()) Take(event);
  if (!IsPlaying()) return;
  playElapsed += dt;
  // Events were taken first, so an end arriving in this very frame still counts. With steps of
  // 0.5, an ad at 119.75 reaches 120.25 and fails.
  if (playElapsed < ShowTimeoutSeconds) return;
  const std::string seconds = std::to_string(static_cast<int>(ShowTimeoutSeconds));
  Report(LogLevel::Warning, {"did not end the ad \"", playing, "\" within ", seconds, " seconds: it counts as failed"});
  End(AdResult::Failed);
}

void PageAdsService::Take(const PageAdsEvent& event) {
  using Kind = PageAdsEvent::Kind;
  switch (event.kind) {
    case Kind::Initialized:
      initialized = true;
      return;
    case Kind::InitializeFailed:
      Report(LogLevel::Error, {"did not initialise (", event.text, "): no ads are offered"});
      return;
    case Kind::Loaded:
      NotifyReady(event.placement);
      return;
    case Kind::Error:
      NotifyError(event.text);
      return;
    case Kind::ReadyFailed: {
      std::string failure = event.placement + '\n' + event.text;
      if (failure == lastReadyFailure) return;
      lastReadyFailure = std::move(failure);
      Report(LogLevel::Warning, {"failed to say whether an ad is ready for \"", event.placement, "\" (", event.text,
                                 "): it counts as not ready"});
      return;
    }
    case Kind::Started:
      TakeStarted(event);
      return;
    case Kind::Finished:
      TakeFinished(event);
      return;
    case Kind::ShowFailed:
      // show() may call finished and then throw; the ad is over by then and must not end twice.
      if (!IsPlayingShow(event.show)) return;
      Report(LogLevel::Error, {"failed to show the ad \"", playing, "\" (", event.text, "): it counts as failed"});
      End(AdResult::Failed);
      return;
  }
}

void PageAdsService::TakeStarted(const PageAdsEvent& event) {
  if (!IsPlayingShow(event.show)) {
    Report(LogLevel::Warning, {"reported the start of an ad that had already ended: ignored"});
    return;
  }
  if (startReported) {
    Report(LogLevel::Warning, {"reported the start of the ad \"", playing, "\" twice: ignored"});
    return;
  }
  startReported = true;
  NotifyStarted(playing);
}

void PageAdsService::TakeFinished(const PageAdsEvent& event) {
  if (!IsPlayingShow(event.show)) {
    Report(LogLevel::Warning, {"reported the end (\"", event.text, "\") of an ad that had already ended: ignored"});
    return;
  }
  std::optional<AdResult> result = ResultNamed(event.text);
  if (!result) {
    Report(LogLevel::Warning, {"ended the ad \"", playing, "\" with the unknown result \"", event.text,
                               "\" (finished, skipped or failed were expected): it counts as failed"});
    result = AdResult::Failed;
  }
  End(*result);
}

void PageAdsService::End(AdResult result) {
  // The name moves to a local because a handler may call Show at once and fill playing again.
  const std::string placement = std::exchange(playing, {});
  playingShow = 0;
  NotifyFinished(placement, result);
}

// Every event of the page's ads carries the number of its show, counted from 1.
bool PageAdsService::IsPlayingShow(int show) const { return show != 0 && show == playingShow; }

}  // namespace Engine
