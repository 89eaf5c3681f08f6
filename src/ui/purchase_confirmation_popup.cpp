/*
 * Keeps one dialog and reuses it: CreatePopup opens it or shows it again and sets the price, while
 * ShowCharacter fills in the name and icon separately. OnEnable asks for the dimming and Hide
 * takes it away, so the dialog has to close through Hide, as OnResult does, for the dimming to
 * lift.
 */
#include "ui/purchase_confirmation_popup.h"

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "scoring/character_data.h"
#include "ui/character_icon_view.h"
#include "ui/popup_assets.h"
#include "ui/ui_manager.h"

PurchaseConfirmationPopup* PurchaseConfirmationPopup::CreatePopup(int price) {
  if (!_instance) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    Popup* made = ui->OpenPopup(PopupAssets::OfScene().PurchaseConfirmationPopup(), ui->GetTransform());
    // Null both when no popup was opened and when the template made another kind of popup.
    _instance = dynamic_cast<PurchaseConfirmationPopup*>(made);
    if (!_instance) return nullptr;
  } else {
    _instance->Object().SetActive(true);
  }
  if (_instance->priceText) _instance->priceText->SetText(std::to_string(price));
  return _instance.Get();
}

void PurchaseConfirmationPopup::ShowCharacter(const CharacterData& character) {
  if (nameText) nameText->SetText(character.Name);
  if (charIcon) charIcon->Show(character.Icon);
}

// The dimming takes the taps at once, so the market behind cannot be pressed while the popup asks.
void PurchaseConfirmationPopup::OnEnable() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDimming();
  PlayAppearAnimation();
}

void PurchaseConfirmationPopup::Hide() {
  Popup::Hide();
  if (UIManager* ui = UIManager::Instance()) ui->HideDimming();
}
