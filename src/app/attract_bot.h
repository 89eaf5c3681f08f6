#pragma once

#include "app/bot_aim.h"

namespace Engine {
class World;
}
class BotHand;

// The window's attract mode: a bot that plays run after run for as long as the window is open.
// It starts a run as the play control does, taps where BotAim says, and a while after a fall ends
// the run as the second-chance popup's close would (a tutorial run is not ended) and starts the
// next. It asks to tap through the backend's tap source, so it is driven by the platform's frames
// like a person's finger.
class AttractBot {
 public:
  // Seconds of game time the fallen runner is left on screen before the next run starts.
  static constexpr double PauseAfterFall = 1.5;

  AttractBot(Engine::World& world, double sigma);
  ~AttractBot();
  AttractBot(const AttractBot&) = delete;
  AttractBot& operator=(const AttractBot&) = delete;

  // Asked before every frame: whether the pointer goes down in it.
  bool WantsTap();
  int RunsStarted() const { return runsStarted; }

 private:
  enum class Phase { Idle, Playing, Fallen };

  Engine::World& world;
  BotHand* hand = nullptr;
  BotAim aim;
  Phase phase = Phase::Idle;
  double fellAt = 0;
  int runsStarted = 0;
};
