#pragma once

#include "platform/scene/component.h"

// Stands in for the start screen and the end popup until the screens exist: a tap before the
// first run, or a while after a fall, starts the next run as the play control would, by raising
// SessionStart through the hub during a frame. It lives on through the reloads a run makes.
class PlayControl : public Engine::Component {
 public:
  // Seconds after a fall before a tap starts the next run, so a tap meant for the corner the
  // runner just missed does not restart at once.
  static constexpr double FallenTapDelay = 0.5;

  static PlayControl& Create(Engine::World& world);

  void Update(float dt) override;

 private:
  double deadSeconds = 0;
};
