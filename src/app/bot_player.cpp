#include "app/bot_player.h"

#include "app/ui_finger.h"
#include "core/event_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/tile_manager.h"
#include "platform/events/event.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"

namespace {

// The controls the bot presses, as the interface dump names them (a control under a screen).
constexpr const char* PlayControl = "PlayButton";
constexpr const char* PostGamePlayControl = "PostGamePopup/PlayButton";
// The dialogs after a fall, each closed by the control that ends the run.
constexpr const char* FallDialogCloses[] = {"SecondChancePopup/CloseButton", "SecondLossPopup/CloseButton"};
constexpr const char* FallDialogs[] = {"SecondChancePopup", "SecondLossPopup"};
// The tutorial covers the road at a run's start: the bot closes it before it sets the runner off.
constexpr const char* TutorialClose = "TutorialPopup/CloseButton";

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
  }
  Player::PlayerTurn.Subscribe(KeyOf(this), [this](const PlayerTurnArgs& args) { OnPlayerTurn(args); });
  phaseStartedAt = world.Time();
}

BotPlayer::~BotPlayer() {
  Player::PlayerTurn.Unsubscribe(KeyOf(this));
  if (hub) {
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
  // Looked for only until the starting tap: the tutorial opens with the run's first frame.
  if (!startTapped) {
    if (const UiFinger::Aim close = UiFinger::AimAt(world, TutorialClose); close.at)
      return world.Time() - phaseStartedAt >= settings.lingerOnTutorial ? close.at : std::nullopt;
  }
  if (!aim.WantsTap()) return std::nullopt;
  startTapped = true;
  // The road takes the tap anywhere the interface does not: the middle of the screen is kept clear.
  const Engine::ScreenInfo& screen = world.System<Engine::UISystem>().Screen();
  return Engine::Vec2{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}

// After a fall: the dialog that ends the run is closed; the post-game screen then shows the payout,
// and the run's line is complete.
std::optional<Engine::Vec2> BotPlayer::AfterFall() {
  for (const char* close : FallDialogCloses) {
    const UiFinger::Aim aimAt = UiFinger::AimAt(world, close);
    if (aimAt.at) return aimAt.at;
  }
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
  std::string why = postGame.problem;
  for (std::size_t i = 0; i < std::size(FallDialogs); ++i)
    if (IsShown(world, FallDialogs[i])) why = UiFinger::AimAt(world, FallDialogCloses[i]).problem;
  Wait(why);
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
  startTapped = false;
  playedSeconds = 0;
  aim.Reset();
  EnterPhase(Phase::Playing);
}

void BotPlayer::OnPlayerLosing() {
  if (phase != Phase::Playing || fallen) return;
  fallen = true;
  if (!stoppedAtLimit) TakeRunFigures();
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
