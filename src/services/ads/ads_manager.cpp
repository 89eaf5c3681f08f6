#include "services/ads/ads_manager.h"

#include <string>

#include "core/event_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "services/ads/ads_attempt_log.h"

namespace {

Engine::AdsService* LiveService() {
  AdsManager* manager = AdsManager::Instance();
  return manager ? &manager->GetWorld().System<Engine::AdsSystem>().Service() : nullptr;
}

}  // namespace

std::string_view AdsManager::PlacementOf(AdsTypes adsTypes) {
  switch (adsTypes) {
    case AdsTypes::X2: return RewardedVideoPlacementId;
    case AdsTypes::Ad5: return VideoPlacementId;
    case AdsTypes::Revive: return RevivePlacementId;
  }
  throw Quests::ArgumentOutOfRange("adsTypes", static_cast<int>(adsTypes), "Unknown ads type");
}

bool AdsManager::IsRewardedAdsReady() {
  const Engine::AdsService* service = LiveService();
  return service && service->IsReady(RewardedVideoPlacementId);
}

bool AdsManager::TryShowAds(AdsTypes adsTypes) {
  if (AdsAttemptLog* log = AdsAttemptLog::Instance()) log->LogAdsAttempt(adsTypes);
  const std::string_view placement = PlacementOf(adsTypes);
  Engine::AdsService* service = LiveService();
  if (!service || !service->IsReady(placement)) return false;
  service->Show(placement);
  return true;
}

void AdsManager::InitializeAds() {
  AdsManager* manager = Instance();
  if (!manager) return;
  manager->GetWorld().System<Engine::AdsSystem>().Service().Initialize(manager->serviceSettings.gameId,
                                                                       manager->serviceSettings.testMode);
}

void AdsManager::Awake() {
  if (!ClaimInstance()) return;
  Object().MarkSurvivesReload();
  hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error("AdsManager found no EventManager: no interval ads are attempted");
    return;
  }
  hub->SceneLoaded.Subscribe(this, &AdsManager::OnSceneLoaded);
  hub->SessionStart.Subscribe(this, &AdsManager::OnSessionStart);
}

void AdsManager::Start() {
  if (IsInstance()) InitializeAds();
}

// Runs only when the world itself goes (or a test removes the manager): the hub outlives nothing
// it calls.
void AdsManager::OnDestroy() {
  if (!IsInstance() || !hub) return;
  hub->SceneLoaded.Unsubscribe(this, &AdsManager::OnSceneLoaded);
  hub->SessionStart.Unsubscribe(this, &AdsManager::OnSessionStart);
  hub->SessionStart.Unsubscribe(this, &AdsManager::ShowAds5);
}

// Every session start reloads the scene, so subscribing here and unsubscribing at the start
// keeps ShowAds5 in the list once: the start that unsubscribes it still runs it, as a raise walks
// the list it began with.
void AdsManager::OnSceneLoaded() {
  if (hub) hub->SessionStart.Subscribe(this, &AdsManager::ShowAds5);
}

void AdsManager::OnSessionStart() {
  if (hub) hub->SessionStart.Unsubscribe(this, &AdsManager::ShowAds5);
}

// The attempt counts whether or not an ad was shown: a fifth start without a ready ad loses it.
void AdsManager::ShowAds5() {
  if (++adsShowCounter != AdsShowFrequency) return;
  TryShowAds(AdsTypes::Ad5);
  adsShowCounter = 0;
}
