#pragma once

#include "platform/scene/ref.h"
#include "ui/popup.h"

struct CharacterData;
class CharacterIconView;
namespace Engine {
class Label;
}

// Asks the player to pay for a character: its icon, its name and its price, a confirm and a
// cancel control. One copy per scene, made under the screen flow's object the first time and shown
// again after, each time with the price it is asked for; it pops in over the dimming.
class PurchaseConfirmationPopup : public Popup {
 public:
  // Authored with the popup.
  Engine::Ref<Engine::Label> priceText;
  Engine::Ref<Engine::Label> nameText;
  Engine::Ref<CharacterIconView> charIcon;

  // Shows the popup with the price; null when its template is missing (the registry says so).
  static PurchaseConfirmationPopup* CreatePopup(int price);
  static PurchaseConfirmationPopup* Instance() { return _instance.Get(); }

  void ShowCharacter(const CharacterData& character);

  void OnEnable() override;

 protected:
  void Hide() override;

 private:
  static inline Engine::Ref<PurchaseConfirmationPopup> _instance;
};
