#include "app/replay_playback.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/ui_finger.h"
#include "core/daily_road.h"
#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/road_seed.h"
#include "platform/events/event.h"
#include "platform/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/ui_system.h"
#include "quests/saving/quests_saver_loader.h"
#include "replay/run_replays.h"
#include "scoring/character_manager.h"
#include "scoring/coins_manager.h"
#include "scoring/daily_best_scores.h"
#include "scoring/daily_score_keeper.h"
#include "services/analytics/analytics_settings.h"
#include "ui/popup.h"

namespace {

// The controls and dialogs the playback presses, as the interface dump names them.
constexpr const char* PlayControl = "PlayButton";
constexpr const char* StartDialog = "QuestsPopup";
constexpr const char* ReviveDialog = "SecondChancePopup";
constexpr const char* EndingDialogs[] = {"SecondChancePopup", "SecondLossPopup"};
constexpr const char* DialogClose = "CloseButton";
// Steps a headless playback runs past the recorded run before it says the run would not end.
constexpr std::uint64_t StepsPastTheRecord = 60 * 60;

Engine::HandlerKey KeyOf(const ReplayPlayback* playback) { return Engine::HandlerKey::Tagged(playback, 0); }

bool IsShown(Engine::World& world, const char* name) {
  const Engine::SceneObject* object = world.FindObject(name);
  return object && object->ActiveInHierarchy() && !object->IsDestroying();
}

std::string Differs(const std::string& what, std::int64_t played, std::int64_t recorded) {
  return what + " " + std::to_string(played) + " (recorded " + std::to_string(recorded) + ")";
}

// The first of the steps that is not where it was recorded, or how many there are.
std::string StepsDiffer(const char* what, const std::vector<std::uint32_t>& played,
                        const std::vector<std::uint32_t>& recorded) {
  std::size_t i = 0;
  while (i < played.size() && i < recorded.size() && played[i] == recorded[i]) ++i;
  if (i < played.size() && i < recorded.size())
    return Differs(std::string(what) + " " + std::to_string(i + 1) + " at step", played[i], recorded[i]);
  return Differs(std::string(what) + "s", std::int64_t(played.size()), std::int64_t(recorded.size()));
}

}  // namespace

// Revives in a step's update, where a watched ad's reward would come in the same step: it rides
// through the scene loads, so it is there in every scene of the playback.
class PlaybackReviver : public Engine::Component {
 public:
  ReplayPlayback* playback = nullptr;
  void Update(float /*dt*/) override {
    if (!playback) return;
    playback->ReviveIfDue();
    // The step after the run's end, once the recorder has handed the run over.
    if (playback->Finished() || playback->Stuck()) playback->CheckAgainstRecord();
  }
};

std::optional<std::string> ReplayPlayback::Refusal(const Replay& replay, std::uint32_t dataHash, std::size_t characters) {
  if (replay.dataHash != dataHash) {
    char hashes[64];
    std::snprintf(hashes, sizeof hashes, "%08x, this game's %08x", static_cast<unsigned>(replay.dataHash),
                  static_cast<unsigned>(dataHash));
    return std::string("the replay was played with other designer data (") + hashes + "): here it would be another run";
  }
  if (replay.character < 0 || static_cast<std::size_t>(replay.character) >= characters)
    return "the replay's runner " + std::to_string(replay.character) + " is not among this game's " +
           std::to_string(characters) + " characters";
  return std::nullopt;
}

void ReplayPlayback::PrepareWorld(Engine::World& world, const Replay& replay) {
  auto& writer = world.EmplaceAppState<Engine::FileWriter>(Engine::FileWriter::Mode::Discard);
  auto& store = world.EmplaceAppState<Engine::SettingsStore>("", writer);
  store.SetInt(GameManager::DontShoTutorialPref, 1);
  store.SetInt(CharacterManager::NumberOfUnlockedCharactersPref, replay.character + 1);
  store.SetInt(CharacterManager::SelectedCharacterIdPref, replay.character);
  world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>("", writer);
  world.EmplaceAppState<Services::AnalyticsFolder>();
  world.EmplaceAppState<RunReplays>();
  world.EmplaceAppState<DailyBestScores>("", writer);
}

ReplayPlayback::ReplayPlayback(Engine::World& world_, Replay replay_) : world(world_), replay(std::move(replay_)) {
  hub = EventManager::Instance();
  if (hub) {
    hub->SessionStart.Subscribe(KeyOf(this), [this] { OnSessionStart(); });
    hub->PlayerLosing.Subscribe(KeyOf(this), [this](const EventArgs::PlayerLosingArgs& args) { OnPlayerLosing(args); });
    hub->PostGamePopupShown.Subscribe(KeyOf(this), [this] { OnRunOver(); });
  }
  Player::PlayerTurn.Subscribe(KeyOf(this), [this](const PlayerTurnArgs& args) { OnPlayerTurn(args); });
  Player::TapTaken.Subscribe(KeyOf(this), [this] { OnTapTaken(); });
  Engine::SceneObject& object = world.CreateObject("ReplayPlayback");
  object.MarkSurvivesReload();
  PlaybackReviver& component = object.AddComponent<PlaybackReviver>();
  component.playback = this;
  reviver = &component;
  if (!hub) Fail("the game scene has no EventManager");
}

ReplayPlayback::~ReplayPlayback() {
  if (PlaybackReviver* component = reviver.Get()) component->playback = nullptr;
  Player::TapTaken.Unsubscribe(KeyOf(this));
  Player::PlayerTurn.Unsubscribe(KeyOf(this));
  if (!hub) return;
  hub->PostGamePopupShown.Unsubscribe(KeyOf(this));
  hub->PlayerLosing.Unsubscribe(KeyOf(this));
  hub->SessionStart.Unsubscribe(KeyOf(this));
}

std::uint32_t ReplayPlayback::NextStep() const {
  return static_cast<std::uint32_t>(world.FrameCount() + 1 - firstStep);
}

std::uint64_t ReplayPlayback::StepLimit() const {
  std::uint64_t last = replay.frames;
  if (!replay.taps.empty()) last = std::max<std::uint64_t>(last, replay.taps.back());
  if (!replay.revives.empty()) last = std::max<std::uint64_t>(last, replay.revives.back());
  return firstStep + last + StepsPastTheRecord;
}

std::optional<Engine::PointerFrame> ReplayPlayback::NextPointer() {
  const auto press = [this](const std::string& control) -> std::optional<Engine::PointerFrame> {
    const UiFinger::Aim aim = UiFinger::AimAt(world, control);
    if (!aim.at) return std::nullopt;
    return Engine::PointerFrame::Tap(*aim.at);
  };
  switch (phase) {
    case Phase::ToPlay: {
      std::optional<Engine::PointerFrame> tap = press(PlayControl);
      // The road of the scene this press loads: the start screen's own is laid by now. A day's
      // run is played on that day's road, so that its screens name the day as they did.
      if (tap) {
        if (!replay.dailyDate.empty() && DailyRoad::SeedOf(replay.dailyDate) == replay.roadSeed)
          DailyRoad::ChooseForNextRun(replay.dailyDate);
        else
          RoadSeed::ChooseForNextRoad(replay.roadSeed);
      }
      return tap;
    }
    case Phase::Playing: break;
    case Phase::Done:
    case Phase::Stuck: return std::nullopt;
  }
  if (world.FrameCount() + 1 > StepLimit()) {
    Fail("the run did not end within a minute of its recorded end");
    return std::nullopt;
  }
  // The road waits under the quests dialog until it is closed; the player's first tap came after.
  if (IsShown(world, StartDialog)) return press(std::string(StartDialog) + "/" + DialogClose);
  // A tap the dialog kept from its step comes as soon as it can: the run then differs, and says so.
  if (nextTap < replay.taps.size() && replay.taps[nextTap] <= NextStep()) {
    ++nextTap;
    const Engine::ScreenInfo& screen = world.System<Engine::UISystem>().Screen();
    return Engine::PointerFrame::Tap(
        {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f});
  }
  // Once nothing recorded is left, the fall's dialog is closed, which ends the run.
  if (nextTap < replay.taps.size() || nextRevive < replay.revives.size()) return std::nullopt;
  for (const char* dialog : EndingDialogs)
    if (IsShown(world, dialog)) return press(std::string(dialog) + "/" + DialogClose);
  return std::nullopt;
}

// As a watched revive ad does (see ReviveBtn): the run goes on, and its dialog closes unconfirmed.
void ReplayPlayback::ReviveIfDue() {
  if (phase != Phase::Playing || nextRevive >= replay.revives.size()) return;
  if (replay.revives[nextRevive] != world.FrameCount() - firstStep) return;
  ++nextRevive;
  if (hub) hub->OnRevive();
  if (Engine::SceneObject* dialog = world.FindObject(ReviveDialog))
    if (Popup* popup = dialog->GetComponent<Popup>()) popup->OnResult(false);
  tapsSinceTurn = 0;
}

void ReplayPlayback::OnSessionStart() {
  if (phase != Phase::ToPlay) return;
  phase = Phase::Playing;
  // The press reloads the scene at the end of its step; the run begins with the next one.
  firstStep = world.FrameCount() + 1;
  run = BotRun{.run = 1};
}

void ReplayPlayback::OnTapTaken() {
  if (phase == Phase::Playing) ++tapsSinceTurn;
}

void ReplayPlayback::OnPlayerTurn(const PlayerTurnArgs& args) {
  if (phase != Phase::Playing) return;
  tapsSinceTurn = 0;
  switch (args.TapType()) {
    case TapType::Green: ++run.green; break;
    case TapType::Yellow: ++run.yellow; break;
    case TapType::Red: ++run.red; break;
    case TapType::Initial: break;
  }
}

// The figures as the bot takes them, at each fall; the last fall's stand.
void ReplayPlayback::OnPlayerLosing(const EventArgs::PlayerLosingArgs& args) {
  if (phase != Phase::Playing) return;
  run.fell = true;
  run.hyperTaps += args.HyperModeTaps();
  run.dangeroad = run.dangeroad || args.WasDangeroadCreated();
  run.cause = tapsSinceTurn > 0 ? "early" : FallPastCorner();
  TakeRoadAndScore(run);
}

void ReplayPlayback::OnRunOver() {
  if (phase != Phase::Playing) return;
  phase = Phase::Done;
  run.revived = !replay.revives.empty();
  run.coins = CoinsManager::TotalCoins();
  if (const CharacterData* worn = CharacterManager::SelectedCharacterData()) run.character = worn->Id;
  if (const DailyScoreKeeper* keeper = DailyScoreKeeper::Instance(); keeper && !keeper->Date().empty()) {
    run.daily = keeper->Date();
    run.dailyBest = keeper->BestOnDate().value_or(0);
  }
}

void ReplayPlayback::Fail(std::string why) {
  phase = Phase::Stuck;
  problem = std::move(why);
}

// The recorder hears the run's end after the playback, which subscribed first: what it recorded
// is read once the end's step is over.
const Replay* ReplayPlayback::Played() const {
  const std::optional<Replay>& last = world.AppState<RunReplays>().LastRun();
  return phase == Phase::Done && last ? &*last : nullptr;
}

BotRun ReplayPlayback::Run() const {
  BotRun figures = run;
  if (const Replay* played = Played()) figures.frames = played->frames;
  return figures;
}

bool ReplayPlayback::CheckAgainstRecord() {
  if (checked) return mismatch.empty();
  checked = true;
  mismatch = Mismatch();
  if (!mismatch.empty()) Engine::Log::Warning(mismatch);
  return mismatch.empty();
}

std::string ReplayPlayback::Mismatch() const {
  if (phase == Phase::Stuck) return "The replay cannot go on: " + problem;
  const Replay* played = Played();
  if (!played) return "The replayed run did not end";
  std::string differs;
  const auto add = [&differs](const std::string& what) { differs += (differs.empty() ? "" : ", ") + what; };
  if (played->score != replay.score) add(Differs("score", played->score, replay.score));
  if (played->frames != replay.frames) add(Differs("frames", played->frames, replay.frames));
  if (played->taps != replay.taps) add(StepsDiffer("tap", played->taps, replay.taps));
  if (played->revives != replay.revives) add(StepsDiffer("revive", played->revives, replay.revives));
  return differs.empty() ? "" : "The replay played differently from its record: " + differs;
}
