#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "replay/replay.h"

class EventManager;
namespace EventArgs {
class PlayerLosingArgs;
}  // namespace EventArgs

// Records the run being played into a Replay, as every scene a run plays in has one: the road's
// seed, the runner worn, the designer data, and the step of every tap the runner takes and of
// every revive, counted from the run's first step (the first step of the scene the play control
// loaded). As the post-game screen shows the run over it hands the record to RunReplays, which
// keeps it as the last run and, when the run beat the best score, as the best run: a tutorial run
// too, whose tutorial is only a dialog over the road's start. It only listens: the game plays the
// same with it or without.
class RunRecorder : public Engine::Component {
 public:
  // Of the designer data the game plays with (see DataHash).
  void SetDataHash(std::uint32_t hash) { dataHash = hash; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::uint32_t Step() const;
  void OnTapTaken();
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);
  void OnRevive();
  void OnRunOver();

  std::uint32_t dataHash = 0;
  bool recording = false;  // this scene is a run's
  std::uint64_t firstStep = 0;
  // The run's steps in play: those up to each fall, not the ones the runner lay fallen.
  std::uint32_t playingSince = 0;
  Replay replay;
  Engine::Ref<EventManager> hub;
};
