#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"

class EventManager;
namespace Engine {
class Button;
}

// The base of every control: each press raises ButtonClicked (the click sound) before the
// control's own action. The sound is bound from Awake on, and so are the actions of play, home,
// share and market, which the post-game screen shows together: binding them at every showing cost
// the frame that closes a run's dialog an allocation per control. The others bind their action
// while shown and unbind it when hidden. A hidden control takes no presses, so it neither sounds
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
