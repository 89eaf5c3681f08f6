#pragma once

#include <string>

#include "platform/function.h"

namespace Engine {

// One ad break as a stand-in service plays it: which placement, how long its video lasts and when
// the player may close it.
struct AdBreak {
  std::string placement;
  // A rewarded break pays when it is watched to its end; closing it sooner forfeits the reward.
  bool rewarded = true;
  double seconds = 0;
  // Seconds from the start before the close may be pressed; 0 at once.
  double closableAfter = 0;
};

// What a stand-in ads service shows while its ad plays, so that a player sees the break a real
// network would put over the game. The app installs one drawn with its own interface; the service
// knows nothing of how it looks. A network service that draws its own videos never asks for one.
class AdBreakPresenter {
 public:
  virtual ~AdBreakPresenter() = default;

  // Covers the whole screen, taking every tap, until Dismiss. `closed` is called from the close
  // control's click; the service decides what a close means.
  virtual void Open(const AdBreak& adBreak, Engine::Function<void()> closed) = 0;
  // Each frame of the break: the seconds of it played so far.
  virtual void Show(double elapsed) = 0;
  virtual void Dismiss() = 0;
};

}  // namespace Engine
