#pragma once

#include "ui/simple_button.h"

// Back to the start screen over the same scene: ReturnToMenu.
class HomeButton : public SimpleButton {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
};
