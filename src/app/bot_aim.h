#pragma once

#include <optional>

#include "platform/math/vec3.h"
#include "platform/scene/ref.h"

class CornerTile;

// Where the bot's finger comes down: with nothing but what is on the screen (where the runner
// stands and where the corner ahead lies), it taps once to start the runner and then, at each
// corner, in the frame whose hangover comes closest to one it aims at, drawn from a normal
// distribution of the given spread. The headless bot and the window's attract mode share it.
class BotAim {
 public:
  explicit BotAim(double sigma_) : sigma(sigma_) {}

  // A new run: the runner waits on its first corner for the starting tap.
  void Reset();
  // Asked before every frame of a run: whether the pointer goes down in it.
  bool WantsTap();

 private:
  bool WantsTapAtCorner(const CornerTile& corner, Engine::Vec3 runner);

  double sigma = 0;
  bool started = false;  // the initial tap has been made
  std::optional<Engine::Vec3> lastRunnerPosition;
  // The corner aimed at, the hangover aimed for there, and whether it has been tapped.
  Engine::Ref<const CornerTile> aimedCorner;
  double aimedHangover = 0;
  bool tappedAtAimedCorner = false;
};
