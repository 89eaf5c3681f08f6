#pragma once

#include "platform/scene/provided.h"
#include "services/ads/ads_types.h"

// Analytics as the ads manager sees it. Analytics reports every attempt to show an ad, and sits
// above the ads in the build, so it provides this and the ads manager calls through it.
class AdsAttemptLog {
 public:
  static AdsAttemptLog* Instance() { return Engine::Provided<AdsAttemptLog>::Get(); }

  virtual void LogAdsAttempt(AdsTypes adsType) = 0;

 protected:
  ~AdsAttemptLog() = default;
};
