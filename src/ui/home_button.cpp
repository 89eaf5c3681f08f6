#include "ui/home_button.h"

#include "core/event_manager.h"
#include "platform/ui/button.h"

void HomeButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &HomeButton::OnClick);
}

void HomeButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &HomeButton::OnClick);
}

void HomeButton::OnClick() {
  if (hub) hub->OnReturnToMenu();
}
