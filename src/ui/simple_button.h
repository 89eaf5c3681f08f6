#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"

class EventManager;
namespace Engine {
class Button;
}

// The base of every control: each press raises ButtonClicked (the click sound) before the
// control's own action. The sound is bound from Awake on, and so is the action of a control with
// nothing else to do when shown (play, home, share, market): binding it at every showing cost the
// frame that shows a screen an allocation per control. The others bind their action while shown
// and unbind it when hidden. A hidden control takes no presses, so it neither sounds nor acts.
// A behaviour, so that a control waiting for something (an ad to load) can poll in a routine.
class SimpleButton : public Engine::Behaviour {
 public:
  void Awake() override;

 protected:
  // The button control on this object.
  Engine::Ref<Engine::Button> button;
  // The hub the controls raise their events through.
  Engine::Ref<EventManager> hub;
};
