#pragma once

#include "platform/routines/behaviour.h"

// A full screen made of panels: its direct child objects. Hiding the panels leaves the screen's
// own object shown, so its routines (a count in progress) run on behind whatever covers it.
class PopupScreen : public Engine::Behaviour {
 public:
  void HidePanels();
  void ShowPanels();
};
