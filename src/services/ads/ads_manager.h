#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "services/ads/ads_types.h"

class EventManager;

// How the game identifies itself to the ads service: settings of the build, read from the ads
// file, never written in code or to the log.
struct AdsServiceSettings {
  std::string gameId;
  bool testMode = false;
};

// Starts the ads service, shows the three placements on request and attempts the interval ad at
// every fifth session start. Created with the first scene and kept for the whole app; the copy
// each reload brings removes itself.
class AdsManager : public Engine::Component, public Engine::SingleInstance<AdsManager> {
 public:
  static constexpr std::string_view VideoPlacementId = AdsPlacements::VideoPlacementId;
  static constexpr std::string_view RewardedVideoPlacementId = AdsPlacements::RewardedVideoPlacementId;
  static constexpr std::string_view RevivePlacementId = AdsPlacements::RevivePlacementId;
  // Session starts per interval-ad attempt.
  static constexpr int AdsShowFrequency = 5;

  static AdsTypes GetAdsTypeByPlacementId(std::string_view placementId) {
    return ::GetAdsTypeByPlacementId(placementId);
  }
  // The placement of a kind; a value outside the three kinds is a programming error.
  static std::string_view PlacementOf(AdsTypes adsTypes);

  // Both ad controls wait for this placement, the revive control included.
  static bool IsRewardedAdsReady();
  // Every attempt is reported to analytics first, shown or not. Without a live manager there is
  // no service to ask, and nothing is shown.
  static bool TryShowAds(AdsTypes adsTypes);
  static void InitializeAds();

  // Set by the scene before the first frame.
  void SetServiceSettings(AdsServiceSettings settings) { serviceSettings = std::move(settings); }
  // Session starts counted since the last interval-ad attempt; memory only, so every launch
  // counts from 0.
  int AdsShowCounter() const { return adsShowCounter; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One step of the interval-ad count; subscribed to SessionStart for exactly one start at a time.
  void ShowAds5();

 private:
  void OnSceneLoaded();
  void OnSessionStart();

  AdsServiceSettings serviceSettings;
  int adsShowCounter = 0;
  Engine::Ref<EventManager> hub;
};
