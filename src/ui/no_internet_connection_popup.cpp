/*
 * Opens the dialog under the screen flow's own transform, or does nothing when there is no screen
 * flow.
 */
#include "ui/no_internet_connection_popup.h"

#include "ui/popup_assets.h"
#include "ui/ui_manager.h"

void NoInternetConnectionPopup::CreatePopup() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->OpenPopup(PopupAssets::OfScene().NoInternetConnectionPopup(), ui->GetTransform());
}

void NoInternetConnectionPopup::OnEnable() { PlayAppearAnimation(); }
