#pragma once

#include "ui/simple_button.h"

// Starts a run: SessionStart, on which the session flow reloads the scene for it.
class PlayButton : public SimpleButton {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
};
