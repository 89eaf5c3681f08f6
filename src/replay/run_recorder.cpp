#include "replay/run_recorder.h"

#include "core/daily_road.h"
#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/road_seed.h"
#include "core/run_score.h"
#include "platform/scene/world.h"
#include "replay/run_replays.h"
#include "scoring/character_data.h"
#include "scoring/character_manager.h"

void RunRecorder::Awake() {
  hub = EventManager::Instance();
  Player::TapTaken.Subscribe(this, &RunRecorder::OnTapTaken);
  if (!hub) return;
  hub->PlayerLosing.Subscribe(this, &RunRecorder::OnPlayerLosing);
  hub->Revive.Subscribe(this, &RunRecorder::OnRevive);
  hub->PostGamePopupShown.Subscribe(this, &RunRecorder::OnRunOver);
}

// The hub and the runner's event outlive the scene.
void RunRecorder::OnDestroy() {
  Player::TapTaken.Unsubscribe(this, &RunRecorder::OnTapTaken);
  if (!hub) return;
  hub->PlayerLosing.Unsubscribe(this, &RunRecorder::OnPlayerLosing);
  hub->Revive.Unsubscribe(this, &RunRecorder::OnRevive);
  hub->PostGamePopupShown.Unsubscribe(this, &RunRecorder::OnRunOver);
  hub.Reset();
}

// The app's first scene is the start screen's; every later one was loaded by a play.
void RunRecorder::Start() {
  recording = GameManager::FirstSessionStarted();
  if (!recording) return;
  firstStep = GetWorld().FrameCount();
  replay.roadSeed = RoadSeed::OfCurrentRoad();
  replay.dailyDate = DailyRoad::OfCurrentRun();
  if (const CharacterData* worn = CharacterManager::SelectedCharacterData()) replay.character = worn->Id;
  replay.dataHash = dataHash;
}

std::uint32_t RunRecorder::Step() const { return static_cast<std::uint32_t>(GetWorld().FrameCount() - firstStep); }

void RunRecorder::OnTapTaken() {
  if (recording) replay.taps.push_back(Step());
}

void RunRecorder::OnPlayerLosing(const EventArgs::PlayerLosingArgs& /*args*/) {
  if (recording) replay.frames += Step() - playingSince + 1;
}

void RunRecorder::OnRevive() {
  if (!recording) return;
  replay.revives.push_back(Step());
  playingSince = Step() + 1;
}

// The post-game screen comes up once per run: after the fall of a tutorial run, which is never
// ended, or after the end of any other.
void RunRecorder::OnRunOver() {
  if (!recording) return;
  recording = false;
  const RunScore* score = RunScore::Instance();
  const RunTally tally = score ? score->Tally() : RunTally{};
  replay.score = tally.currentScoreWholeSession;
  RunReplays& replays = GetWorld().AppState<RunReplays>();
  if (tally.isBestScoreBeaten) replays.SaveBestRun(replay);
  replays.SetLastRun(std::move(replay));
}
