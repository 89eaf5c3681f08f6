/*
 * Turns ad attempts, finished ads and session starts into app events, each sent through the client
 * of the manager's world. Awake claims the single instance, offers it as the AdsAttemptLog and
 * activates the client; Start then subscribes to the hub and the ads service, and OnDestroy undoes
 * both.
 */
#include "services/analytics/fb_manager.h"

#include "core/event_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/analytics/app_events_client.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"

void FBManager::LogAdsStart(AdsTypes adsType) {
  FBManager* manager = Instance();
  if (!manager) return;  // no manager, no client to report to
  Engine::AppEventsClient::Instance(manager->GetWorld())
      .LogAppEvent("AdsWatchTry", 1.0, Engine::AnalyticsProperties().Add("AdType", adsType));
}

void FBManager::Awake() {
  // A duplicate stops here and again at the check in Start, so its listening stays false and
  // OnDestroy has nothing to undo for it.
  if (!ClaimInstance()) return;
  Object().MarkSurvivesReload();
  Engine::Provided<AdsAttemptLog>::Provide(*this, *this);
  auto& client = Engine::AppEventsClient::Instance(GetWorld());
  // Activation has to follow initialisation, so a client not yet initialised gets it as its
  // callback. The lambda holds the client by reference, not the manager.
  if (client.IsInitialized())
    client.ActivateApp();
  else
    client.Initialize([&client] { client.ActivateApp(); });
}

void FBManager::Start() {
  if (!IsInstance()) return;
  hub = EventManager::Instance();
  if (hub)
    hub->SessionStart.Subscribe(this, &FBManager::OnSessionStart);
  else
    Engine::Log::Error("FBManager found no EventManager: runs are not reported");
  // Ads are listened to even without a hub; only the run events are lost then.
  GetWorld().System<Engine::AdsSystem>().Service().AddListener(*this);
  listening = true;
}

// Runs only when the world itself goes: the ads service and the hub must not call a manager that is gone.
void FBManager::OnDestroy() {
  if (!listening) return;
  GetWorld().System<Engine::AdsSystem>().Service().RemoveListener(*this);
  if (hub) hub->SessionStart.Unsubscribe(this, &FBManager::OnSessionStart);
}

void FBManager::OnSessionStart() { Engine::AppEventsClient::Instance(GetWorld()).LogAppEvent(LevelAchievedEvent); }

void FBManager::OnAdFinished(std::string_view placement, Engine::AdResult /*result*/) {
  Engine::AppEventsClient::Instance(GetWorld())
      .LogAppEvent("AdsSuccessWatch", 1.0,
                   Engine::AnalyticsProperties().Add("AdType", GetAdsTypeByPlacementId(placement)));
}
