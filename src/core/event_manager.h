#pragma once

#include <string>

#include "core/event_args.h"
#include "platform/events/event_list.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "platform/scene/world.h"

class PopupScreen;
class MarketPlace;
namespace Quests {
class Quest;
}

// Where the parts of the game announce what happens, so an announcer needs no reference to its
// listeners. Created by the first scene load and kept through every reload, so its handler lists
// outlive the scene-bound listeners: those must unsubscribe what they subscribed when destroyed.
//
// Anyone may subscribe; only the hub raises, through its On... operations. Handlers run in the
// order they subscribed; a handler that throws ends that raise, and the hub lets it through.
class EventManager : public Engine::Component, public Engine::SingleInstance<EventManager> {
  template <class... Args>
  using List = Engine::EventList<EventManager, Args...>;

 public:
  List<> ApplicationStarted;
  List<> SessionStart;
  List<> SceneLoaded;
  List<const EventArgs::PlayerLosingArgs&> PlayerLosing;
  List<> SessionEnd;
  List<const EventArgs::SessionEndedArgs&> SessionEnded;
  List<> PostGamePopupShown;
  List<> PostGamePopupTransitionStart;
  List<> ReturnToMenu;
  // The screen the market was opened from; may be null.
  List<PopupScreen*> MarketOpen;
  List<> MarketClose;
  List<MarketPlace&> MarketPlaceClick;
  List<> ButtonClicked;
  List<> CoinsChanged;
  // Character name and price.
  List<const std::string&, int> SkinPurchase;
  List<const std::string&, int> SkinPurchased;
  List<Quests::Quest&> QuestClaim;
  List<> DangeroadCreated;
  List<> Revive;

  void Awake() override;
  void OnDestroy() override;

  // Raising changes nothing in the hub, yet these are not const: buttons bind several of them
  // directly as click handlers, and handler lists bind non-const operations.
  void OnApplicationStarted();
  void OnSessionStart();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& playerLosingArgs);
  // Raises SessionEnd, then SessionEnded with the record: paying out and opening the post-game
  // screen come before the run is reported.
  void OnSessionEnd(const EventArgs::SessionEndedArgs& sessionEndedArgs);
  void OnPostGamePopupShown();
  void OnPostGamePopupTransitionStart();
  void OnReturnToMenu();
  // A null screen is a mistake of the caller, but the market still opens.
  void OnMarketOpen(PopupScreen* prevPopup);
  void OnMarketClose();
  void OnMarketPlaceClick(MarketPlace& marketPlace);
  void OnButtonClicked();
  void OnCoinsChanged();
  // Raises SkinPurchase, then SkinPurchased with the same name and price.
  void OnSkinPurchase(const std::string& characterName, int price);
  void OnQuestClaim(Quests::Quest& quest);
  void OnDangeroadCreated();
  void OnRevive();

 private:
  void OnSceneLoaded(const std::string& scene, Engine::SceneLoadMode mode);

  // The world whose scene-loaded notice we hear; let go only when the hub itself goes.
  Engine::World* listenedWorld = nullptr;
};
