#pragma once

#include <optional>

#include "app/bot_player.h"

namespace Engine {
class World;
}

// The window's attract mode: the bot plays run after run for as long as the window is open,
// through the same screens and controls as a person, leaving each post-game screen up for a while
// so a watcher sees the count. It presses and drags through the backend's pointer source, so the
// platform's frames drive it like a person's finger.
class AttractBot {
 public:
  // Seconds of game time the post-game screen stays up before the bot plays again.
  static constexpr double LingerOnPostGame = 2.0;
  // Long enough for the tutorial's intro and its first corner.
  static constexpr double LingerOnTutorial = 4.5;
  // Seconds each quest dialog stays up before the bot claims and closes, so a watcher reads it.
  static constexpr double LingerOnDialogs = 1.5;

  // A shopping bot in the window buys what it can reach with taps: the window takes no drags.
  AttractBot(Engine::World& world, double sigma, bool shop = false, BotAdsPolicy ads = BotAdsPolicy::Decline,
             bool daily = false, bool share = false);

  // After this many runs the bot leaves the last post-game screen up and stops playing.
  void StopAfterRuns(int runs) { player.StopAfterRuns(runs); }

  // Asked before every frame: what the finger does in it, if anything (a tap, a drag's frame).
  std::optional<Engine::PointerFrame> NextPointer();

 private:
  BotPlayer player;
  bool toldStuck = false;
};
