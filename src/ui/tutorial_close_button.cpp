/*
 * Binds the close action while shown and unbinds it when hidden, so repeated showings do not pile
 * up subscriptions on the button.
 */
#include "ui/tutorial_close_button.h"

#include "platform/ui/button.h"
#include "ui/tutorial_popup.h"

void TutorialCloseButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &TutorialCloseButton::OnClick);
}

void TutorialCloseButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &TutorialCloseButton::OnClick);
}

void TutorialCloseButton::OnClick() {
  if (TutorialPopup* popup = tutorialPopup.Get()) popup->Close();
}
