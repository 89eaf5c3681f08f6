#include "ui/play_button.h"

#include "core/event_manager.h"
#include "platform/ui/button.h"

void PlayButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &PlayButton::OnClick);
}

void PlayButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &PlayButton::OnClick);
}

void PlayButton::OnClick() {
  if (hub) hub->OnSessionStart();
}
