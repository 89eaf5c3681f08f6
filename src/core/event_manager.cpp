#include "core/event_manager.h"

#include "platform/log.h"
#include "platform/scene/scene_object.h"

void EventManager::Awake() {
  if (!ClaimInstance()) return;
  Object().MarkSurvivesReload();
  listenedWorld = &GetWorld();
  listenedWorld->SceneLoaded.Subscribe(this, &EventManager::OnSceneLoaded);
}

// The hub lives as long as the app, so this runs when the world itself is torn down (or a test
// removes the hub): the notice must not keep calling a hub that is gone.
void EventManager::OnDestroy() {
  if (!listenedWorld) return;
  listenedWorld->SceneLoaded.Unsubscribe(this, &EventManager::OnSceneLoaded);
  listenedWorld = nullptr;
}

void EventManager::OnSceneLoaded(const std::string& /*scene*/, Engine::SceneLoadMode /*mode*/) {
  SceneLoaded.Raise();
}

void EventManager::OnApplicationStarted() { ApplicationStarted.Raise(); }

void EventManager::OnSessionStart() { SessionStart.Raise(); }

void EventManager::OnPlayerLosing(const EventArgs::PlayerLosingArgs& playerLosingArgs) {
  PlayerLosing.Raise(playerLosingArgs);
}

void EventManager::OnSessionEnd(const EventArgs::SessionEndedArgs& sessionEndedArgs) {
  SessionEnd.Raise();
  SessionEnded.Raise(sessionEndedArgs);
}

void EventManager::OnPostGamePopupShown() { PostGamePopupShown.Raise(); }

void EventManager::OnPostGamePopupTransitionStart() { PostGamePopupTransitionStart.Raise(); }

void EventManager::OnReturnToMenu() { ReturnToMenu.Raise(); }

void EventManager::OnMarketOpen(PopupScreen* prevPopup) {
  if (!prevPopup) Engine::Log::Warning("Passing null as prevPopup");
  MarketOpen.Raise(prevPopup);
}

void EventManager::OnMarketClose() { MarketClose.Raise(); }

void EventManager::OnMarketPlaceClick(MarketPlace& marketPlace) { MarketPlaceClick.Raise(marketPlace); }

void EventManager::OnButtonClicked() { ButtonClicked.Raise(); }

void EventManager::OnCoinsChanged() { CoinsChanged.Raise(); }

void EventManager::OnSkinPurchase(const std::string& characterName, int price) {
  // Our own copy: a SkinPurchase handler may change the string the caller lent us, and both
  // halves must announce the same purchase.
  const std::string name = characterName;
  SkinPurchase.Raise(name, price);
  SkinPurchased.Raise(name, price);
}

void EventManager::OnQuestClaim(Quests::Quest& quest) { QuestClaim.Raise(quest); }

void EventManager::OnDangeroadCreated() { DangeroadCreated.Raise(); }

void EventManager::OnRevive() { Revive.Raise(); }
