/*
 * Ties the button's click to its popup while the control is enabled, passing performResult to the
 * popup's OnResult.
 */
#include "ui/close_button.h"

#include <string>

#include "platform/log.h"
#include "platform/ui/button.h"
#include "ui/popup.h"

void CloseButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button && HasPopup("shown")) button->OnClick.Subscribe(this, &CloseButton::OnPopupClose);
}

void CloseButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button && HasPopup("hidden")) button->OnClick.Unsubscribe(this, &CloseButton::OnPopupClose);
}

bool CloseButton::HasPopup(const char* step) const {
  if (popupToClose) return true;
  Engine::Log::Error(std::string("CloseButton has no popup to close when ") + step);
  return false;
}

// The popup is checked again at the click, as the reference may have emptied since the control was
// enabled.
void CloseButton::OnPopupClose() {
  if (popupToClose) popupToClose->OnResult(performResult);
}
