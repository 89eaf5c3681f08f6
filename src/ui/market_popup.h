#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "ui/popup_screen.h"

class EventManager;
namespace Engine {
class Label;
}

// The market: the coin balance, the characters' places (to come) and the control that closes it.
// The balance follows every change while the market is shown.
class MarketPopup : public PopupScreen, public Engine::SingleInstance<MarketPopup> {
 public:
  // Authored with the screen.
  Engine::Ref<Engine::Label> coinsText;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateCoins();

  Engine::Ref<EventManager> hub;  // where UpdateCoins is subscribed while shown
};
