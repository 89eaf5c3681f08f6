#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/ads/page_ads_bridge.h"

namespace Engine {

// The ads service of a web page that offers its own ad breaks (PageAdsBridge). Whatever the page
// says is delivered from Step, between frames, as the game's listeners expect; and whatever the
// page gets wrong (a throw, an unknown result, a callback called twice or never) is logged once
// and mended so that every shown ad ends exactly once and no offer waits for ever.
//
// One ad plays at a time, and while it plays no placement is ready.
class PageAdsService : public AdsService {
 public:
  // A page that has not ended an ad by then never will: it counts as failed. Frame time, so a
  // hidden page (whose frames stop) does not run out while the player is away.
  static constexpr double ShowTimeoutSeconds = 120;

  explicit PageAdsService(std::unique_ptr<PageAdsBridge> bridge);

  // Only the first call counts. The service is initialised once the page says so.
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsSupported() const override { return supported; }
  bool IsInitialized() const override { return initialized; }
  bool IsReady(std::string_view placement) const override;
  // A placement that is not ready reports an error and plays nothing.
  void Show(std::string_view placement) override;
  void Step(float dt) override;

  bool IsPlaying() const { return playingShow != 0; }

 private:
  void Take(const PageAdsEvent& event);
  void TakeStarted(const PageAdsEvent& event);
  void TakeFinished(const PageAdsEvent& event);
  void End(AdResult result);
  bool IsPlayingShow(int show) const;

  std::unique_ptr<PageAdsBridge> bridge;
  bool supported = false;
  bool initializeAsked = false;
  bool initialized = false;
  std::vector<std::string> pendingErrors;
  // The readiness waits ask every half second: a page that keeps failing the same way is logged
  // once, not twice a second.
  std::string lastReadyFailure;
  int lastShow = 0;
  int playingShow = 0;  // 0: no ad plays
  std::string playing;
  bool startReported = false;
  double playElapsed = 0;
};

}  // namespace Engine
