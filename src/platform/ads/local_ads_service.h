#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_break_presenter.h"
#include "platform/ads/ads_service.h"

namespace Engine {

struct LocalAdsSettings {
  // The placements served; any other name is never ready.
  std::vector<std::string> placements;
  // From initialisation until every placement is ready, and from the end of an ad until its own
  // placement is ready again: each placement loads on its own, as a network's do.
  double loadSeconds = 1;
  // How long an ad "plays", in frame time.
  double playSeconds = 3;
  // How an ad ends unless a result was scripted for it. With a presenter, "finished" leaves it to
  // the player's close (see LocalAdsService), "skipped" is a skip at whatever close, and "failed"
  // shows nothing.
  AdResult result = AdResult::Finished;
  // Placements that pay nothing (the interval ad): their close shows only after this many seconds,
  // as such breaks go, where a rewarded break may be closed at once, forfeiting its reward.
  std::vector<std::string> unrewardedPlacements{};
  double unrewardedCloseSeconds = 0;
};

// Stands in for the network service on desktop, on the web and in tests. All of its time is the
// engine's frame time, so a test drives it by frames. Every notification is delivered from Step,
// never from inside the call that caused it, as a real service reports from its own callbacks.
//
// One ad plays at a time, and while it plays no placement is ready.
//
// Without a presenter an ad plays unseen and ends by itself after playSeconds. With one, the break
// is on the screen and waits for the player's close, as a real rewarded break does: a close before
// playSeconds is a skip, one after is a finish.
class LocalAdsService : public AdsService {
 public:
  explicit LocalAdsService(LocalAdsSettings settings = {});

  // Only the first call counts; the identifier is not kept, as nothing here needs it.
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return initialized; }
  bool IsReady(std::string_view placement) const override;
  // A placement that is not ready reports an error and plays nothing.
  void Show(std::string_view placement) override;
  void Step(float dt) override;
  void SetPresenter(AdBreakPresenter* presenter_) override { presenter = presenter_; }

  // The next shown ads end with these results, in order; then the settings' result again.
  void ScriptResult(AdResult result) { scripted.push_back(result); }
  const LocalAdsSettings& Settings() const { return settings; }
  bool IsPlaying() const { return !playing.empty(); }
  bool IsTestMode() const { return testMode; }

 private:
  bool IsRewarded(std::string_view placement) const;
  static bool Reached(double elapsed, double seconds);
  // What the ad playing now ends with, unless a close on the screen makes it a skip.
  AdResult PlannedResult() const { return scripted.empty() ? settings.result : scripted.front(); }
  void StepLoads(float dt);
  void StepPlaying(float dt);
  void OpenBreak();
  void OnBreakClosed();
  void EndAd(AdResult result);

  LocalAdsSettings settings;
  std::deque<AdResult> scripted;
  std::vector<std::string> pendingErrors;
  bool initialized = false;
  bool testMode = false;
  // Per placement of the settings, in their order: seconds loaded so far, and whether it is ready.
  struct Load {
    double elapsed = 0;
    bool loaded = false;
  };
  std::vector<Load> loads;
  std::string playing;
  bool startReported = false;
  double playElapsed = 0;
  AdBreakPresenter* presenter = nullptr;
  AdBreak shownBreak;
  bool breakShown = false;
  bool closeRequested = false;
};

}  // namespace Engine
