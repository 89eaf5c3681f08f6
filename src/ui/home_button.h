#pragma once

#include "ui/simple_button.h"

// Back to the start screen over the same scene: ReturnToMenu.
class HomeButton : public SimpleButton {
 public:
  void Awake() override;

 private:
  void OnClick();
};
