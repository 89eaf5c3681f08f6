#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"

class EventManager;
namespace Engine {
class Button;
}

// The base of every control: each press raises ButtonClicked (the click sound) before the
// control's own action. The sound is bound from Awake on; each derived control binds its own action
// while shown and unbinds it when hidden. A hidden control takes no presses, so it neither sounds
// nor acts.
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
