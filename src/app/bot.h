#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/bot_aim.h"
#include "platform/math/vec3.h"
#include "platform/scene/ref.h"

namespace Engine {
class World;
class HeadlessBackend;
}  // namespace Engine
class BotHand;
class CornerTile;
class EventManager;
class PlayerTurnArgs;

struct BotSettings {
  // Spread of the hangover the bot aims at, in world units; 0 aims at every corner's centre line.
  double sigma = 0;
  int runs = 1;
  // Simulated seconds after which a run that has not ended by a fall is ended by the bot.
  double maxRunSeconds = 600;
};

// One run as the bot saw it.
struct BotRun {
  int run = 0;
  int green = 0, yellow = 0, red = 0;
  // Roads the runner moved on to: its graded turns, as the road generator counts them.
  int roads = 0;
  double width = 0;
  std::uint64_t frames = 0;
  bool fell = false;
  int score = 0;  // the run's whole score
  int best = 0;   // the best score after the run
  int coins = 0;  // the coin balance once the run's score is paid out
};

struct BotSummary {
  int runs = 0;
  std::uint64_t frames = 0;
  double wallSeconds = 0;
};

// Plays the game headless as a player would, through nothing but what a player has: the play
// control and taps. It raises SessionStart as the play button does and taps where BotAim says.
// After a fall it ends the run as the second-chance popup's close would, which a tutorial run
// never is, and plays the next.
//
// The world must have the game scene loaded, its first frame not yet run.
class Bot {
 public:
  Bot(Engine::World& world, Engine::HeadlessBackend& backend, BotSettings settings);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Plays every run; `finished` hears each as it ends.
  BotSummary Play(const std::function<void(const BotRun&)>& finished);

  // {"run":1,"green":..,"yellow":..,"red":..,"roads":..,"width":..,"frames":..,"end":"fall",
  //  "score":..,"best":..,"coins":..}
  static std::string RunLine(const BotRun& run);
  // {"summary":{"runs":..,"frames":..,"wall_seconds":..,"frames_per_second":..}}
  static std::string SummaryLine(const BotSummary& summary);

 private:
  BotRun PlayRun(int number);
  void Step();
  bool WantsTap();
  void OnPlayerTurn(const PlayerTurnArgs& args);
  void OnPlayerLosing();
  void Finish(BotRun& run) const;

  Engine::World& world;
  Engine::HeadlessBackend& backend;
  BotSettings settings;
  BotHand* hand = nullptr;
  Engine::Ref<EventManager> hub;  // where the fall is heard
  std::uint64_t framesStepped = 0;

  // The run being played.
  BotRun current;
  bool playing = false;
  bool fallen = false;
  BotAim aim;
};
