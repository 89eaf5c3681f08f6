#pragma once

#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"

class EventManager;
namespace Engine {
class Button;
}

// The base of every control: each press raises ButtonClicked (the click sound) before the
// control's own action. A control binds its handlers only while shown, so a hidden one neither
// sounds nor acts; each derived control runs these steps first and then binds or unbinds its own.
// A behaviour, so that a control waiting for something (an ad to load) can poll in a routine.
class SimpleButton : public Engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The button control on this object.
  Engine::Ref<Engine::Button> button;
  // The hub the controls raise their events through.
  Engine::Ref<EventManager> hub;
};
