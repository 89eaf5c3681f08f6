#include "app/bot_player.h"

#include <algorithm>
#include <string>

#include "app/bot_daily.h"
#include "app/ui_finger.h"
#include "core/corner_tile.h"
#include "core/event_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/tile_manager.h"
#include "platform/events/event.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "quests/quest.h"
#include "quests/ui/quest_slot.h"
#include "scoring/character_data.h"
#include "scoring/character_manager.h"
#include "scoring/coins_manager.h"
#include "scoring/daily_score_keeper.h"
#include "scoring/score_manager.h"
#include "ui/market_place.h"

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
// The market: opened from the post-game screen while its control's mark says a character is
// affordable, a place bought through the confirmation, closed again.
constexpr const char* PostGameMarketControl = "PostGamePopup/MarketButton";
constexpr const char* AttentionMark = "AttentionMark";
constexpr const char* MarketCloseControl = "MarketPopup/CloseButton";
constexpr const char* MarketColumn = "MarketContent";
constexpr const char* ConfirmControl = "PurchaseConfirmationPopup/ConfirmButton";
// A drag: frames of moving, then of holding still so the column does not glide away.
constexpr int DragMoveFrames = 10;
constexpr int DragHoldFrames = 6;
// Of the post-game screen's linger, the share each shopping step waits.
constexpr double ShopStepShare = 0.75;
// Pressed first on each post-game screen by a bot that shares.
constexpr const char* ShareControl = "PostGamePopup/ShareButton";
// The tutorial covers the road at a run's start: the bot closes it before it sets the runner off.
constexpr const char* TutorialClose = "TutorialPopup/CloseButton";

Engine::HandlerKey KeyOf(const BotPlayer* bot) { return Engine::HandlerKey::Tagged(bot, 0); }

// The post-game market control's mark: what tells a player the next character is affordable.
bool MarkShown(Engine::World& world) {
  const Engine::SceneObject* control = UiFinger::Find(world, PostGameMarketControl);
  if (!control) return false;
  for (const Engine::Transform* child : control->GetTransform().Children())
    if (child->Object().Name() == AttentionMark) return child->Object().ActiveInHierarchy();
  return false;
}

// The place on screen that offers its character for sale, by the word it shows; the first in the
// column, which is the next in sale order.
const Engine::SceneObject* PlaceForSale(Engine::World& world) {
  const Engine::SceneObject* column = world.FindObject(MarketColumn);
  if (!column || !column->ActiveInHierarchy()) return nullptr;
  for (const Engine::Transform* place : column->GetTransform().Children())
    for (const Engine::Transform* part : place->Children())
      if (const auto* word = part->Object().GetComponent<Engine::Label>();
          word && part->Object().ActiveInHierarchy() && word->Text() == MarketPlace::AvailableWord)
        return &place->Object();
  return nullptr;
}

float ScreenMiddleY(const Engine::SceneObject& object) {
  const auto* rect = object.GetComponent<Engine::RectTransform>();
  return rect ? rect->ScreenRect().Center().y : 0;
}

bool IsShown(Engine::World& world, const char* name) {
  const Engine::SceneObject* object = world.FindObject(name);
  return object && object->ActiveInHierarchy() && !object->IsDestroying();
}

}  // namespace

BotPlayer::BotPlayer(Engine::World& world_, BotPlayerSettings settings_)
    : world(world_), settings(settings_), aim(settings_.sigma), ads(world_, settings_.ads, settings_.lingerOnDialogs) {
  // The hub and the runner's turn event live as long as the app: one subscription serves every run.
  hub = EventManager::Instance();
  if (hub) {
    hub->SessionStart.Subscribe(KeyOf(this), [this] { OnSessionStart(); });
    hub->PlayerLosing.Subscribe(KeyOf(this), [this](const EventArgs::PlayerLosingArgs& args) { OnPlayerLosing(args); });
    hub->QuestClaim.Subscribe(KeyOf(this), [this](Quests::Quest& quest) { OnQuestClaim(quest); });
    hub->Revive.Subscribe(KeyOf(this), [this] { OnRevive(); });
  }
  Player::PlayerTurn.Subscribe(KeyOf(this), [this](const PlayerTurnArgs& args) { OnPlayerTurn(args); });
  phaseStartedAt = world.Time();
}

BotPlayer::~BotPlayer() {
  Player::PlayerTurn.Unsubscribe(KeyOf(this));
  if (hub) {
    hub->Revive.Unsubscribe(KeyOf(this));
    hub->QuestClaim.Unsubscribe(KeyOf(this));
    hub->PlayerLosing.Unsubscribe(KeyOf(this));
    hub->SessionStart.Unsubscribe(KeyOf(this));
  }
}

std::optional<Engine::PointerFrame> BotPlayer::NextPointer() {
  sightings.Refresh(world);
  const auto tap = [](std::optional<Engine::Vec2> at) -> std::optional<Engine::PointerFrame> {
    if (!at) return std::nullopt;
    return Engine::PointerFrame::Tap(*at);
  };
  // A break covers everything until it is closed; each phase's time counts from when it is seen.
  if (phase != Phase::Done && phase != Phase::Stuck && ads.BreakShown()) {
    phaseStartedAt = world.Time();
    return tap(ads.AtBreak());
  }
  switch (phase) {
    case Phase::ToPlay: return tap(PressPlay());
    case Phase::Playing: return tap(Play());
    case Phase::Fallen: return tap(AfterFall());
    case Phase::AfterRun:
      if (settings.share && !sharedAfterRun) return tap(Share());
      if (runsWanted >= 0 && runsEnded >= runsWanted)
        EnterPhase(Phase::Done);
      else if (settings.shop && MarkShown(world))
        EnterPhase(Phase::Shopping);
      else if (world.Time() - phaseStartedAt >= settings.lingerOnPostGame)
        EnterPhase(Phase::ToPlay);
      return std::nullopt;
    case Phase::Shopping: return Shop();
    case Phase::Done:
    case Phase::Stuck: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Engine::Vec2> BotPlayer::Share() {
  const UiFinger::Aim share = UiFinger::AimAt(world, ShareControl);
  if (!share.at) {
    Wait(share.problem);
    return std::nullopt;
  }
  std::optional<Engine::Vec2> at = sightings.Press(world, share);
  if (at) {
    sharedAfterRun = true;
    phaseStartedAt = world.Time();  // the linger counts from the press
  }
  return at;
}

// The start screen's play control, or the post-game screen's (on the way to the day's road, home
// and the start screen's offer of it); the run begins with the SessionStart the press raises.
std::optional<Engine::Vec2> BotPlayer::PressPlay() {
  const UiFinger::Aim aimAt = settings.daily ? BotDaily::NextControl(world) : UiFinger::AimAt(world, PlayControl);
  if (aimAt.at) return sightings.Press(world, aimAt);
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
  // Looked for only until the starting tap: the tutorial opens with the run's first frame.
  if (!startTapped) {
    if (const UiFinger::Aim close = UiFinger::AimAt(world, TutorialClose); close.at)
      return world.Time() - phaseStartedAt >= settings.lingerOnTutorial ? sightings.Press(world, close) : std::nullopt;
  }
  if (!aim.WantsTap()) return std::nullopt;
  startTapped = true;
  ++tapsSinceTurn;
  // The road takes the tap anywhere the interface does not: the middle of the screen is kept clear.
  const Engine::ScreenInfo& screen = world.System<Engine::UISystem>().Screen();
  return Engine::Vec2{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}

// After a fall: the quest dialog's claims are pressed and it is closed, which ends the run; the
// post-game screen then shows the payout, and the run's line is complete.
std::optional<Engine::Vec2> BotPlayer::AfterFall() {
  for (const char* dialog : FallDialogs)
    if (IsShown(world, dialog)) {
      // A run the bot let go of at its time limit is not revived: it would wait for a tap.
      if (!stoppedAtLimit)
        if (std::optional<Engine::Vec2> offer = ads.AtReviveOffer()) return offer;
      if (ads.Busy()) return std::nullopt;
      return GetPastQuestDialog(dialog);
    }
  const UiFinger::Aim postGame = UiFinger::AimAt(world, PostGamePlayControl);
  if (postGame.at) {
    if (std::optional<Engine::Vec2> offer = ads.AtDoubleCoinsOffer()) return offer;
    if (ads.Busy()) return std::nullopt;
    current.revived = ads.Revived();
    current.doubled = ads.Doubled();
    current.coins = CoinsManager::TotalCoins();
    if (const CharacterData* worn = CharacterManager::SelectedCharacterData()) current.character = worn->Id;
    if (const DailyScoreKeeper* keeper = DailyScoreKeeper::Instance(); keeper && !keeper->Date().empty()) {
      current.daily = keeper->Date();
      current.dailyBest = keeper->BestOnDate().value_or(0);
    }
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
  if (!dialogSeenAt) dialogSeenAt = world.Time();
  if (world.Time() - *dialogSeenAt < settings.lingerOnDialogs) return std::nullopt;
  for (std::size_t slot = 0; slot < std::size(ClaimControls); ++slot) {
    if (sliding(slotClaimedAt[slot])) continue;
    const UiFinger::Aim aimAt = UiFinger::AimAt(world, ControlOf(dialog, ClaimControls[slot]));
    if (!aimAt.at) continue;
    const std::optional<Engine::Vec2> press = sightings.Press(world, aimAt);
    if (press) slotClaimedAt[slot] = world.Time();
    return press;
  }
  for (const std::optional<double>& claimedAt : slotClaimedAt)
    if (sliding(claimedAt)) return std::nullopt;
  const UiFinger::Aim close = UiFinger::AimAt(world, ControlOf(dialog, DialogClose));
  if (close.at) {
    const std::optional<Engine::Vec2> press = sightings.Press(world, close);
    if (press) {
      slotClaimedAt = {};
      dialogSeenAt.reset();
    }
    return press;
  }
  Wait(close.problem);
  return std::nullopt;
}

// From the post-game screen into the market, each affordable character bought in turn (its place
// pressed, then the confirmation), and out again to the post-game screen's play. A place out of
// view is brought to the middle by a drag of the column.
std::optional<Engine::PointerFrame> BotPlayer::Shop() {
  if (!drag.empty()) {
    const Engine::PointerFrame next = drag.front();
    drag.pop_front();
    return next;
  }
  // In the window a watcher follows each step: the market, the popup, the new runner worn.
  if (world.Time() - lastShopStepAt < settings.lingerOnPostGame * ShopStepShare) return std::nullopt;
  std::optional<Engine::PointerFrame> step = ShopStep();
  if (step) lastShopStepAt = world.Time();
  return step;
}

std::optional<Engine::PointerFrame> BotPlayer::ShopStep() {
  if (const UiFinger::Aim confirm = UiFinger::AimAt(world, ConfirmControl); confirm.at) {
    const std::optional<Engine::Vec2> press = sightings.Press(world, confirm);
    if (!press) return std::nullopt;
    // Each purchase is progress: the patience counts from it.
    phaseStartedAt = world.Time();
    return Engine::PointerFrame::Tap(*press);
  }
  const UiFinger::Aim close = UiFinger::AimAt(world, MarketCloseControl);
  if (close.at) {
    marketOpened = true;
    const Engine::SceneObject* place = PlaceForSale(world);
    if (!place) return TapWhenTakenIn(close);
    // After a drag the column may still move a little: the place is pressed once it stays put.
    const float y = ScreenMiddleY(*place);
    if (settlingAt && *settlingAt != y) {
      settlingAt = y;
      return std::nullopt;
    }
    settlingAt.reset();
    const UiFinger::Aim press = UiFinger::AimAt(world, *place, "MarketPlace");
    if (press.at) return TapWhenTakenIn(press);
    if (PatienceRunOut()) {
      Wait(press.problem);
      return std::nullopt;
    }
    StartDrag(*place);
    settlingAt = y;
    const Engine::PointerFrame first = drag.front();
    drag.pop_front();
    return first;
  }
  if (!marketOpened) {
    const UiFinger::Aim open = UiFinger::AimAt(world, PostGameMarketControl);
    if (open.at) return TapWhenTakenIn(open);
    Wait(open.problem);
    return std::nullopt;
  }
  // Closed again: once the post-game screen is back, the next run.
  if (UiFinger::CanPress(world, PostGamePlayControl)) {
    marketOpened = false;
    EnterPhase(Phase::ToPlay);
    return std::nullopt;
  }
  Wait(UiFinger::AimAt(world, PostGamePlayControl).problem);
  return std::nullopt;
}

void BotPlayer::StartDrag(const Engine::SceneObject& place) {
  const Engine::ScreenInfo& screen = world.System<Engine::UISystem>().Screen();
  const float height = static_cast<float>(screen.height);
  const float x = static_cast<float>(screen.width) * 0.5f;
  // Within a third of the screen a drag: a long way is a few drags. Started low to go up, high to
  // go down, so the finger stays on the column, clear of the header.
  float by = height * 0.55f - ScreenMiddleY(place);
  by = std::clamp(by, -height / 3, height / 3);
  const float from = by < 0 ? height * 0.8f : height * 0.3f;
  drag.clear();
  drag.push_back({.wentDown = true, .held = true, .position = {x, from}});
  for (int i = 1; i <= DragMoveFrames; ++i)
    drag.push_back({.held = true, .position = {x, from + by * static_cast<float>(i) / DragMoveFrames}});
  for (int i = 0; i < DragHoldFrames; ++i) drag.push_back({.held = true, .position = {x, from + by}});
  drag.push_back({.wentUp = true, .position = {x, from + by}});
}

std::optional<Engine::PointerFrame> BotPlayer::TapWhenTakenIn(const UiFinger::Aim& control) {
  const std::optional<Engine::Vec2> press = sightings.Press(world, control);
  if (!press) return std::nullopt;
  return Engine::PointerFrame::Tap(*press);
}

bool BotPlayer::PatienceRunOut() const { return world.Time() - phaseStartedAt >= settings.patienceSeconds; }

void BotPlayer::Wait(const std::string& why) {
  if (!PatienceRunOut()) return;
  problem = why;
  phase = Phase::Stuck;
}

void BotPlayer::EnterPhase(Phase next) {
  if (next == Phase::AfterRun) sharedAfterRun = false;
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
  tapsSinceTurn = 0;
  playedSeconds = 0;
  aim.Reset();
  ads.NewRun();
  EnterPhase(Phase::Playing);
}

// A watched revive ad puts the runner back on the road, waiting for a tap: the run goes on, its
// frames and figures counted on to its next fall.
void BotPlayer::OnRevive() {
  if (phase != Phase::Fallen) return;
  fallen = false;
  startTapped = false;
  tapsSinceTurn = 0;
  aim.Reset();
  EnterPhase(Phase::Playing);
}

void BotPlayer::OnPlayerLosing(const EventArgs::PlayerLosingArgs& args) {
  if (phase != Phase::Playing || fallen) return;
  fallen = true;
  current.hyperTaps += args.HyperModeTaps();
  current.dangeroad = current.dangeroad || args.WasDangeroadCreated();
  if (!stoppedAtLimit) {
    current.cause = FallCause();
    TakeRunFigures();
  }
}

// Asked in the frame of the fall, while the runner still stands where it left the road.
const char* BotPlayer::FallCause() const {
  // A tap the runner did not turn with came before it was over the corner.
  if (tapsSinceTurn > 0) return "early";
  return FallPastCorner();
}

const char* FallPastCorner() {
  const Player* player = Player::Instance();
  const TileManager* tiles = TileManager::I();
  const TileManager::Road* next = tiles ? tiles->RoadAhead(1) : nullptr;
  if (!player || !next || !(*next)[0]) return "edge";
  // Past the centre of the corner ahead, measured as BotAim measures its hangover.
  const CornerTile& corner = static_cast<const CornerTile&>(*(*next)[0]);
  const Engine::Vec3 runner = player->GetTransform().Position();
  const Engine::Vec3 centre = corner.GetTransform().Position();
  const double hangover = corner.IsInLeftRoad ? double(centre.z) - runner.z : double(runner.x) - centre.x;
  return hangover > 0 ? "late" : "edge";
}

void BotPlayer::OnQuestClaim(const Quests::Quest& quest) {
  if (phase == Phase::Playing || phase == Phase::Fallen) current.claimed += quest.Reward();
}

void BotPlayer::OnPlayerTurn(const PlayerTurnArgs& args) {
  if (phase != Phase::Playing || stoppedAtLimit) return;
  tapsSinceTurn = 0;
  switch (args.TapType()) {
    case TapType::Green: ++current.green; break;
    case TapType::Yellow: ++current.yellow; break;
    case TapType::Red: ++current.red; break;
    case TapType::Initial: break;
  }
}

void TakeRoadAndScore(BotRun& run) {
  if (const TileManager* tiles = TileManager::I()) {
    run.roads = tiles->CurrentRoadNumber() + tiles->numberOfRemovedRoads;
    run.width = tiles->CurrentRoadWidth;
  }
  if (const ScoreManager* score = ScoreManager::Instance()) {
    run.score = score->CurrentScoreWholeSession();
    run.best = score->BestScore();
  }
}

void BotPlayer::TakeRunFigures() {
  current.fell = !stoppedAtLimit;
  TakeRoadAndScore(current);
}
