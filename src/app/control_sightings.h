#pragma once

#include <optional>
#include <vector>

#include "app/ui_finger.h"
#include "platform/math/vec2.h"
#include "platform/scene/object_handle.h"

namespace Engine {
class World;
}

// A person presses a control only once they have taken it in. The bot notes when it first found
// each control it means to press pressable, forgets it as soon as it cannot be pressed (hidden,
// covered, switched off, gone), and presses it only once it has stayed pressable for a person's
// reaction time. Road taps are not controls: their timing is the bot's skill, and is BotAim's.
class ControlSightings {
 public:
  // About what a player needs to see a button come up and put a thumb on it.
  static constexpr double ReactionSeconds = 0.3;

  // Where to press the control `aim` found pressable, once it has been so for the reaction time;
  // none before, nor when it cannot be pressed. A press given is a press made: the control is
  // forgotten, and a later press of it needs a new sighting.
  std::optional<Engine::Vec2> Press(Engine::World& world, const UiFinger::Aim& aim);
  // Forgets the controls that cannot be pressed now, so a sighting holds only while the control
  // stays in view; asked once a frame, before the bot looks.
  void Refresh(Engine::World& world);

 private:
  struct Sighting {
    Engine::ObjectHandle control;
    double since = 0;
  };
  std::vector<Sighting> sightings;  // a few at most: the controls of the screen in front
};
