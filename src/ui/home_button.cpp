/*
 * Hands a press of the button to the hub as a return to the menu.
 */
#include "ui/home_button.h"

#include "core/event_manager.h"
#include "platform/ui/button.h"

void HomeButton::Awake() {
  SimpleButton::Awake();
  if (button) button->OnClick.Subscribe(this, &HomeButton::OnClick);
}

void HomeButton::OnClick() {
  if (hub) hub->OnReturnToMenu();
}
