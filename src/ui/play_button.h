#pragma once

#include "ui/simple_button.h"

// Starts a run: SessionStart, on which the session flow reloads the scene for it.
class PlayButton : public SimpleButton {
 public:
  void Awake() override;

 private:
  void OnClick();
};
