#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/bot_player.h"
#include "platform/input.h"
#include "platform/scene/ref.h"
#include "replay/replay.h"

namespace Engine {
class World;
}
namespace EventArgs {
class PlayerLosingArgs;
}
class EventManager;
class PlayerTurnArgs;
class PlaybackReviver;

// Plays a recorded run again, as its player played it: presses play with the replay's road chosen,
// closes the quests dialog over the run's start, taps the road at the recorded steps, revives at
// the recorded steps as a watched ad would (no ad is shown), and once the last fall's dialog is up
// closes it, which ends the run. Taps go where a player's finger would, through the backend's
// pointer, so the game plays exactly as it did.
//
// The world must have been readied with PrepareWorld, its game scene loaded and no step run yet.
class ReplayPlayback {
 public:
  // Why the game cannot play the replay, in one line; none when it can. Other designer data would
  // play another run, so it is refused rather than shown.
  static std::optional<std::string> Refusal(const Replay& replay, std::uint32_t dataHash, std::size_t characters);
  // Before the game scene loads: the saves the replay plays against, in memory only (a replay
  // writes nothing: no best score, coins, quests, best run or analytics of its own), with the
  // tutorial done and the replay's runner owned and worn.
  static void PrepareWorld(Engine::World& world, const Replay& replay);

  ReplayPlayback(Engine::World& world, Replay replay);
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  // Asked before every step: what the finger does in it.
  std::optional<Engine::PointerFrame> NextPointer();

  // The run has ended, or cannot go on (Problem says why).
  bool Finished() const { return phase == Phase::Done; }
  bool Stuck() const { return phase == Phase::Stuck; }
  const std::string& Problem() const { return problem; }
  // The steps a headless playback may run before it gives up: a minute past the recorded run.
  std::uint64_t StepLimit() const;

  // The run's figures, as a bot's run line reports them.
  BotRun Run() const;
  // Once the run has ended: whether it played as recorded (the same score, steps in play, taps
  // and revives). A difference, or a playback that could not go on, is logged as one warning, once.
  bool CheckAgainstRecord();

 private:
  friend class PlaybackReviver;
  enum class Phase { ToPlay, Playing, Done, Stuck };

  std::uint32_t NextStep() const;
  // Called in the update of each step by the reviver that rides through the scene loads.
  void ReviveIfDue();
  void OnSessionStart();
  void OnPlayerTurn(const PlayerTurnArgs& args);
  void OnTapTaken();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);
  void OnRunOver();
  void Fail(std::string why);
  const Replay* Played() const;
  std::string Mismatch() const;

  Engine::World& world;
  Replay replay;
  Engine::Ref<EventManager> hub;
  Engine::Ref<PlaybackReviver> reviver;
  Phase phase = Phase::ToPlay;
  std::string problem;
  std::uint64_t firstStep = 0;
  std::size_t nextTap = 0, nextRevive = 0;
  int tapsSinceTurn = 0;  // taps the runner took since its last graded turn: an early fall's
  BotRun run;
  bool checked = false;
  std::string mismatch;
};
