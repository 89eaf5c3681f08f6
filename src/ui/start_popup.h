#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "ui/popup_screen.h"

class EventManager;
namespace Engine {
class Label;
}

// The start screen: the best score, the coin balance, and the controls to play, to shop and to
// switch the sound. The balance follows every change while the screen is shown.
class StartPopup : public PopupScreen, public Engine::SingleInstance<StartPopup> {
 public:
  // Authored with the screen.
  Engine::Ref<Engine::Label> bestScoreText;
  Engine::Ref<Engine::Label> coinsText;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateCoins();

  Engine::Ref<EventManager> hub;  // where UpdateCoins is subscribed while shown
};
