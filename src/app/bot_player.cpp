#include "app/bot_player.h"

#include <string>

#include "app/ui_finger.h"
#include "core/event_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/tile_manager.h"
#include "platform/events/event.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "quests/quest.h"
#include "quests/ui/quest_slot.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"

namespace {

// The controls the bot presses, as the interface dump names them (a control under a screen).
constexpr const char* PlayControl = "PlayButton";
constexpr const char* PostGamePlayControl = "PostGamePopup/PlayButton";
// The quest dialogs: the one over a run's start, and the two after a fall, each closed by the
// control that ends the run. Their completed quests are claimed first.
constexpr const char* StartDialog = "QuestsPopup";
constexpr const char* FallDialogs[] = {"SecondChancePopup", "SecondLossPopup"};
constexpr const char* ClaimControls[] = {"QuestSlot1/ClaimButton", "QuestSlot2/ClaimButton", "QuestSlot3/ClaimButton"};
constexpr const char* DialogClose = "CloseButton";

std::string ControlOf(const char* dialog, const char* control) { return std::string(dialog) + "/" + control; }

Engine::HandlerKey KeyOf(const BotPlayer* bot) { return Engine::HandlerKey::Tagged(bot, 0); }

bool IsShown(Engine::World& world, const char* name) {
  const Engine::SceneObject* object = world.FindObject(name);
  return object && object->ActiveInHierarchy() && !object->IsDestroying();
}

}  // namespace

BotPlayer::BotPlayer(Engine::World& world_, BotPlayerSettings settings_)
    : world(world_), settings(settings_), aim(settings_.sigma) {
  // The hub and the runner's turn event live as long as the app: one subscription serves every run.
  hub = EventManager::Instance();
  if (hub) {
    hub->SessionStart.Subscribe(KeyOf(this), [this] { OnSessionStart(); });
    hub->PlayerLosing.Subscribe(KeyOf(this), [this](const EventArgs::PlayerLosingArgs&) { OnPlayerLosing(); });
    hub->QuestClaim.Subscribe(KeyOf(this), [this](Quests::Quest& quest) { OnQuestClaim(quest); });
  }
  Player::PlayerTurn.Subscribe(KeyOf(this), [this](const PlayerTurnArgs& args) { OnPlayerTurn(args); });
  phaseStartedAt = world.Time();
}

BotPlayer::~BotPlayer() {
  Player::PlayerTurn.Unsubscribe(KeyOf(this));
  if (hub) {
    hub->QuestClaim.Unsubscribe(KeyOf(this));
    hub->PlayerLosing.Unsubscribe(KeyOf(this));
    hub->SessionStart.Unsubscribe(KeyOf(this));
  }
}

std::optional<Engine::Vec2> BotPlayer::NextTap() {
  switch (phase) {
    case Phase::ToPlay: return PressPlay();
    case Phase::Playing: return Play();
    case Phase::Fallen: return AfterFall();
    case Phase::AfterRun:
      if (runsWanted >= 0 && runsEnded >= runsWanted)
        EnterPhase(Phase::Done);
      else if (world.Time() - phaseStartedAt >= settings.lingerOnPostGame)
        EnterPhase(Phase::ToPlay);
      return std::nullopt;
    case Phase::Done:
    case Phase::Stuck: return std::nullopt;
  }
  return std::nullopt;
}

// The start screen's play control, or the post-game screen's; the run begins with the SessionStart
// the press raises.
std::optional<Engine::Vec2> BotPlayer::PressPlay() {
  const UiFinger::Aim aimAt = UiFinger::AimAt(world, PlayControl);
  if (aimAt.at) return aimAt.at;
  Wait(aimAt.problem);
  return std::nullopt;
}

std::optional<Engine::Vec2> BotPlayer::Play() {
  if (fallen) {
    EnterPhase(Phase::Fallen);
    return std::nullopt;
  }
  if (stoppedAtLimit) return std::nullopt;
  if (current.frames > 0) playedSeconds += world.DeltaTime();  // the run's frame just played
  // The frame about to run belongs to the run unless the run's time is up.
  if (playedSeconds >= settings.maxRunSeconds - 1e-9) {
    // No control ends a run: the bot lets go, and the runner falls at the next corner.
    stoppedAtLimit = true;
    TakeRunFigures();
    return std::nullopt;
  }
  ++current.frames;
  // The quests popup stands over the run before its first tap; the road waits until it is closed.
  if (IsShown(world, StartDialog)) return GetPastQuestDialog(StartDialog);
  if (!aim.WantsTap()) return std::nullopt;
  // The road takes the tap anywhere the interface does not: the middle of the screen is kept clear.
  const Engine::ScreenInfo& screen = world.System<Engine::UISystem>().Screen();
  return Engine::Vec2{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}

// After a fall: the quest dialog's claims are pressed and it is closed, which ends the run; the
// post-game screen then shows the payout, and the run's line is complete.
std::optional<Engine::Vec2> BotPlayer::AfterFall() {
  for (const char* dialog : FallDialogs)
    if (IsShown(world, dialog)) return GetPastQuestDialog(dialog);
  const UiFinger::Aim postGame = UiFinger::AimAt(world, PostGamePlayControl);
  if (postGame.at) {
    current.coins = CoinsManager::TotalCoins();
    ++runsEnded;
    if (runEnded) runEnded(current);
    EnterPhase(Phase::AfterRun);
    return std::nullopt;
  }
  if (!PatienceRunOut()) return std::nullopt;
  // Name what the player would be looking at: a dialog whose close cannot be pressed, or the
  // post-game screen that never came.
  Wait(postGame.problem);
  return std::nullopt;
}

// Every completed quest is claimed, one press a frame. A claimed slot slides its next quest in,
// which may be complete too: a slot is looked at again once its slide is over, and the dialog is
// closed only when the last slide is.
std::optional<Engine::Vec2> BotPlayer::GetPastQuestDialog(const char* dialog) {
  const auto sliding = [this](const std::optional<double>& claimedAt) {
    return claimedAt && world.Time() - *claimedAt < Quests::UI::QuestSlot::ClaimSlideTime;
  };
  for (std::size_t slot = 0; slot < std::size(ClaimControls); ++slot) {
    if (sliding(slotClaimedAt[slot])) continue;
    const UiFinger::Aim aimAt = UiFinger::AimAt(world, ControlOf(dialog, ClaimControls[slot]));
    if (aimAt.at) {
      slotClaimedAt[slot] = world.Time();
      return aimAt.at;
    }
  }
  for (const std::optional<double>& claimedAt : slotClaimedAt)
    if (sliding(claimedAt)) return std::nullopt;
  const UiFinger::Aim close = UiFinger::AimAt(world, ControlOf(dialog, DialogClose));
  if (close.at) {
    slotClaimedAt = {};
    return close.at;
  }
  Wait(close.problem);
  return std::nullopt;
}

bool BotPlayer::PatienceRunOut() const { return world.Time() - phaseStartedAt >= settings.patienceSeconds; }

void BotPlayer::Wait(const std::string& why) {
  if (!PatienceRunOut()) return;
  problem = why;
  phase = Phase::Stuck;
}

void BotPlayer::EnterPhase(Phase next) {
  phase = next;
  phaseStartedAt = world.Time();
}

void BotPlayer::OnSessionStart() {
  if (phase != Phase::ToPlay) return;
  current = BotRun{};
  current.run = ++runsStarted;
  fallen = false;
  stoppedAtLimit = false;
  playedSeconds = 0;
  aim.Reset();
  EnterPhase(Phase::Playing);
}

void BotPlayer::OnPlayerLosing() {
  if (phase != Phase::Playing || fallen) return;
  fallen = true;
  if (!stoppedAtLimit) TakeRunFigures();
}

void BotPlayer::OnQuestClaim(const Quests::Quest& quest) {
  if (phase == Phase::Playing || phase == Phase::Fallen) current.claimed += quest.Reward();
}

void BotPlayer::OnPlayerTurn(const PlayerTurnArgs& args) {
  if (phase != Phase::Playing || stoppedAtLimit) return;
  switch (args.TapType()) {
    case TapType::Green: ++current.green; break;
    case TapType::Yellow: ++current.yellow; break;
    case TapType::Red: ++current.red; break;
    case TapType::Initial: break;
  }
}

void BotPlayer::TakeRunFigures() {
  current.fell = !stoppedAtLimit;
  if (const TileManager* tiles = TileManager::I()) {
    current.roads = tiles->CurrentRoadNumber() + tiles->numberOfRemovedRoads;
    current.width = tiles->CurrentRoadWidth;
  }
  if (const ScoreManager* score = ScoreManager::Instance()) {
    current.score = score->CurrentScoreWholeSession();
    current.best = score->BestScore();
  }
}
