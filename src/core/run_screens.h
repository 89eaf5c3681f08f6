#pragma once

#include "platform/scene/provided.h"

// The screens the session flow opens at the start of a run. The screen flow implements it; the
// run core, below the interface, reaches it through this one seam.
class RunScreens {
 public:
  static RunScreens* Instance() { return Engine::Provided<RunScreens>::Get(); }

  virtual void ShowTutorialPopup() = 0;
  virtual void ShowQuestsPopup() = 0;

 protected:
  ~RunScreens() = default;
};
