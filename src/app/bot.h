#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/bot_player.h"
#include "platform/function.h"

namespace Engine {
class World;
class HeadlessBackend;
}  // namespace Engine

struct BotSettings {
  // Spread of the hangover the bot aims at, in world units; 0 aims at every corner's centre line.
  double sigma = 0;
  int runs = 1;
  // Simulated seconds after which the bot stops playing a run that has not ended by a fall.
  double maxRunSeconds = 600;
  // Buys, from the post-game screen, every character it can afford (see BotPlayerSettings).
  bool shop = false;
  // Presses SHARE on each post-game screen.
  bool share = false;
  // What it does with the ads offered (see BotAdsPolicy).
  BotAdsPolicy ads = BotAdsPolicy::Decline;
  // Every run on the day's road (see BotPlayerSettings).
  bool daily = false;
};

struct BotSummary {
  int runs = 0;
  std::uint64_t frames = 0;
  double wallSeconds = 0;
  // Set when the bot could not go on: the control it needed and what was wrong with it.
  std::string problem{};
};

// Plays the game headless as a player would, through nothing but what a player has: the screens'
// controls and taps on the road (see BotPlayer), as fast as the headless backend steps.
//
// The world must have the game scene loaded, its first frame not yet run.
class Bot {
 public:
  Bot(Engine::World& world, Engine::HeadlessBackend& backend, BotSettings settings);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // What the bot's finger does in the next frame, which the backend asks before every frame. A
  // benchmark that leaves the finger's own work out of the game's figures asks it in its place.
  std::optional<Engine::PointerFrame> NextPointer() { return player.NextPointer(); }

  // Plays every run; `finished` hears each as its post-game screen shows it paid out.
  BotSummary Play(const Engine::Function<void(const BotRun&)>& finished);

  // {"run":1,"green":..,"yellow":..,"red":..,"roads":..,"width":..,"frames":..,"end":"fall",
  //  "score":..,"best":..,"coins":..,"claimed":..,"character":..,"revived":0|1,"doubled":0|1,...}
  // with "daily":"YYYY-MM-DD","daily_best":.. at its end for a run on a day's road.
  static std::string RunLine(const BotRun& run);
  // {"summary":{"runs":..,"frames":..,"wall_seconds":..,"frames_per_second":..}}
  static std::string SummaryLine(const BotSummary& summary);

 private:
  Engine::HeadlessBackend& backend;
  BotPlayer player;
};
