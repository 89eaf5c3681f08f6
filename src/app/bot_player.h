#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/bot_ads.h"
#include "app/bot_aim.h"
#include "app/control_sightings.h"
#include "app/ui_finger.h"
#include "platform/function.h"
#include "platform/input.h"
#include "platform/math/vec2.h"
#include "platform/scene/ref.h"

namespace Engine {
class World;
}
class EventManager;
class PlayerTurnArgs;
namespace EventArgs {
class PlayerLosingArgs;
}
namespace Quests {
class Quest;
}

// One run as the bot saw it.
struct BotRun {
  int run = 0;
  int green = 0, yellow = 0, red = 0;
  // Roads the runner moved on to: its graded turns, as the road generator counts them.
  int roads = 0;
  double width = 0;
  std::uint64_t frames = 0;  // from the run's first frame to its fall
  bool fell = false;         // false: the bot stopped playing at its time limit
  int score = 0;             // the run's whole score
  int best = 0;              // the best score after the run
  int coins = 0;             // the coin balance once the post-game screen shows the payout
  int claimed = 0;           // coins of the quests claimed on the run's dialogs
  int character = 0;         // the Id of the character worn then
  bool revived = false;      // a watched revive ad resumed the run after its first fall
  bool doubled = false;      // a watched double-coins ad paid the run's score once more
  // What made the runner fall at the end: "early" (tapped before the corner and turned off the
  // road), "late" (ran on past the corner untapped), "edge" (slid off the side of a road cut
  // narrow) or "limit" (the bot stopped tapping at its time limit).
  std::string cause = "limit";
  int hyperTaps = 0;         // graded turns made in hypermode, over the run's falls
  bool dangeroad = false;    // the road was cut below the dangeroad threshold in the run
  // On a day's road: its date and that date's best once the run is kept; empty on an ordinary road.
  std::string daily{};
  int dailyBest = 0;
};

// Why the runner fell when no tap came before the corner: "late", past the corner ahead (untapped),
// or "edge", off the side of a road cut narrow. Asked in the frame of the fall.
const char* FallPastCorner();
// The run's road and score figures as they stand: the roads moved on to and the road's width,
// the session's score and the best. Taken at each fall, so the last fall's stand is kept.
void TakeRoadAndScore(BotRun& run);

struct BotPlayerSettings {
  double sigma = 0;
  // Simulated seconds of play after which the bot stops tapping, so the runner falls.
  double maxRunSeconds = 600;
  // Seconds the post-game screen is left up before the bot plays again: none headless, a while in
  // the window so a watcher sees the count.
  double lingerOnPostGame = 0;
  // Seconds from a run's start that the tutorial is left up before the bot closes it, likewise.
  double lingerOnTutorial = 0;
  // Seconds a quest dialog is left up, once it shows, before the bot presses anything on it.
  double lingerOnDialogs = 0;
  // Seconds the bot waits for a control it needs before it gives up and says which one.
  double patienceSeconds = 10;
  // Whether the bot buys, from the post-game screen, every character it can afford.
  bool shop = false;
  // Whether it presses SHARE on each post-game screen, before anything else there.
  bool share = false;
  // Whether it takes the revive and double-coins offers, and how it leaves an ad break.
  BotAdsPolicy ads = BotAdsPolicy::Decline;
  // Whether every run is on the day's road, started from the start screen's offer (BotDaily).
  bool daily = false;
};

// The bot's way through the game, frame by frame, the same in the window and headless: it
// presses the controls a player would (play on the start and post-game screens, or home and the
// day's road when it races the day's road, the close of the tutorial, the claims and the close of
// each quest dialog), found on the screen by the interface's own hit test, each once it has been
// in view for a person's reaction time (ControlSightings), and taps the road where BotAim says. It
// never calls the game's own methods. When a control it needs is missing or covered for longer
// than its patience, it stops and says which.
class BotPlayer {
 public:
  BotPlayer(Engine::World& world, BotPlayerSettings settings);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  // Asked before every frame: what the finger does in it, if anything (taps, and the drags of
  // the market's column).
  std::optional<Engine::PointerFrame> NextPointer();

  // Heard once per run, when the post-game screen shows the run paid out.
  void SetRunEnded(Engine::Function<void(const BotRun&)> heard) { runEnded = std::move(heard); }
  // After this many runs the bot leaves the last post-game screen up and stops.
  void StopAfterRuns(int runs) { runsWanted = runs; }

  bool Finished() const { return phase == Phase::Done; }
  bool Stuck() const { return phase == Phase::Stuck; }
  // Why the bot is stuck: the control it needed and what kept it from pressing it.
  const std::string& Problem() const { return problem; }

 private:
  enum class Phase { ToPlay, Playing, Fallen, AfterRun, Shopping, Done, Stuck };

  std::optional<Engine::Vec2> PressPlay();
  std::optional<Engine::Vec2> Play();
  std::optional<Engine::Vec2> AfterFall();
  std::optional<Engine::Vec2> GetPastQuestDialog(const char* dialog);
  std::optional<Engine::Vec2> Share();
  std::optional<Engine::PointerFrame> Shop();
  std::optional<Engine::PointerFrame> ShopStep();
  // A tap on a control found pressable, once a person would have taken it in.
  std::optional<Engine::PointerFrame> TapWhenTakenIn(const UiFinger::Aim& control);
  // Drags the market's column so the place comes to the screen's middle.
  void StartDrag(const Engine::SceneObject& place);
  bool PatienceRunOut() const;
  // Counts the wait for a control; past the patience, the bot is stuck on that problem.
  void Wait(const std::string& why);
  void EnterPhase(Phase next);
  void OnSessionStart();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);
  const char* FallCause() const;
  void OnRevive();
  void OnPlayerTurn(const PlayerTurnArgs& args);
  void OnQuestClaim(const Quests::Quest& quest);
  void TakeRunFigures();

  Engine::World& world;
  BotPlayerSettings settings;
  BotAim aim;
  ControlSightings sightings;
  BotAds ads;
  Engine::Ref<EventManager> hub;
  Phase phase = Phase::ToPlay;
  double phaseStartedAt = 0;
  std::string problem;
  Engine::Function<void(const BotRun&)> runEnded;
  int runsWanted = -1;  // -1: for ever
  int runsStarted = 0, runsEnded = 0;

  // SHARE was pressed on the post-game screen in front of the bot.
  bool sharedAfterRun = false;
  // The shopping trip: whether the market has been opened, the frames of a drag still to play,
  // and where the place being scrolled to was at the last frame (it has stopped when it stays).
  bool marketOpened = false;
  std::deque<Engine::PointerFrame> drag;
  std::optional<float> settlingAt;
  double lastShopStepAt = -1e9;

  BotRun current;
  bool fallen = false;        // the runner fell in the run being played
  bool stoppedAtLimit = false;
  bool startTapped = false;  // the tap that sets the runner off has been made
  int tapsSinceTurn = 0;     // road taps since the last one the runner turned with
  double playedSeconds = 0;  // game time of the run's frames before the one about to run
  // When the bot last pressed each slot's claim on the dialog in front of it.
  std::array<std::optional<double>, 3> slotClaimedAt{};
  // When the bot first saw the quest dialog in front of it; none between dialogs.
  std::optional<double> dialogSeenAt;
};
