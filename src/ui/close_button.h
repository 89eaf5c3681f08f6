#pragma once

#include "platform/scene/ref.h"
#include "ui/simple_button.h"

class Popup;

// Closes a dialog with a result: true confirms (runs what the dialog's Result holds), false
// cancels. Without its dialog it only sounds, and says so each time it is shown or hidden.
class CloseButton : public SimpleButton {
 public:
  // Authored with the dialog.
  Engine::Ref<Popup> popupToClose;
  bool performResult = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPopupClose();
  bool HasPopup(const char* step) const;
};
