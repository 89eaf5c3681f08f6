#pragma once

#include <string>

// The templates of the dialogs, by name in the world's template registry; the asset registry
// holds them for the scene. Each read names the template, or logs "popup reference is null" and
// gives an empty name when it was never set, so that popup is not opened.
struct PopupAssets {
  std::string purchaseConfirmationPopup;
  std::string noInternetConnectionPopup;
  std::string secondChancePopup;
  std::string secondLossPopup;
  std::string questsPopup;

  const std::string& PurchaseConfirmationPopup() const { return Checked(purchaseConfirmationPopup); }
  const std::string& NoInternetConnectionPopup() const { return Checked(noInternetConnectionPopup); }
  const std::string& SecondChancePopup() const { return Checked(secondChancePopup); }
  const std::string& SecondLossPopup() const { return Checked(secondLossPopup); }
  const std::string& QuestsPopup() const { return Checked(questsPopup); }

  // The scene's, from its asset registry; one with no template set when it has none.
  static const PopupAssets& OfScene();

 private:
  static const std::string& Checked(const std::string& templateName);
};
