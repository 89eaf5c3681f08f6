#pragma once

#include "platform/scene/ref.h"
#include "ui/simple_button.h"

class TutorialPopup;

// The tutorial screen's close control.
class TutorialCloseButton : public SimpleButton {
 public:
  Engine::Ref<TutorialPopup> tutorialPopup;  // authored with the screen

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
};
