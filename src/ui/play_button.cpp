/*
 * Raises the session start on a press; the base Awake must run first, since it finds the button
 * and hub.
 */
#include "ui/play_button.h"

#include "core/event_manager.h"
#include "platform/ui/button.h"

void PlayButton::Awake() {
  SimpleButton::Awake();
  if (button) button->OnClick.Subscribe(this, &PlayButton::OnClick);
}

void PlayButton::OnClick() {
  if (hub) hub->OnSessionStart();
}
