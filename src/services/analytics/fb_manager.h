#pragma once

#include <string_view>

#include "platform/ads/ads_listener.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "services/ads/ads_attempt_log.h"
#include "services/ads/ads_types.h"

class EventManager;

// Reports to the app-events service: every attempt to show an ad, every ad that ended, and each new
// run as an achieved level. Created with the first scene and kept for the whole app.
class FBManager : public Engine::Component,
                  public Engine::SingleInstance<FBManager>,
                  public AdsAttemptLog,
                  private Engine::AdsListener {
 public:
  using Engine::SingleInstance<FBManager>::Instance;

  // The service's standard event for an achieved level.
  static constexpr std::string_view LevelAchievedEvent = "level_achieved";

  // Called by the ads manager at every attempt to show an ad, before it asks whether one is ready.
  static void LogAdsStart(AdsTypes adsType);
  void LogAdsAttempt(AdsTypes adsType) override { LogAdsStart(adsType); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSessionStart();

  void OnAdReady(std::string_view) override {}
  void OnAdError(std::string_view) override {}
  void OnAdStarted(std::string_view) override {}
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override;

  Engine::Ref<EventManager> hub;
  bool listening = false;
};
