/*
 * Carries the game from one run to the next across scene reloads. OnSessionStart raises and stores
 * the try number, marks that a run has begun and reloads the scene; Start then reads that mark to
 * choose between announcing the app's start and opening the tutorial or the quests. The mark and
 * the try number sit in the world's app state, while the revive flag and the tutorial count belong
 * to the manager, which reads the count back from the settings in Awake. A fall and the end of a
 * run go out as events filled from the score's tally.
 */
#include "core/game_manager.h"

#include <stdexcept>

#include "core/app_settings.h"
#include "core/event_args.h"
#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "core/run_score.h"
#include "core/run_screens.h"
#include "core/session_quests.h"

// --- app-lifetime state ------------------------------------------------------------------

TryCounter* GameManager::AppState() {
  // Null when no world is current; the two setters that ask for it then change nothing.
  Engine::World* world = Engine::World::Current();
  return world ? &world->AppState<TryCounter>() : nullptr;
}

bool GameManager::FirstSessionStarted() { return TryCounter::Current().firstSessionStarted; }

void GameManager::SetFirstSessionStarted(bool started) {
  if (TryCounter* state = AppState()) state->firstSessionStarted = started;
}

std::int32_t GameManager::LastStartedTryNumber() { return TryCounter::Current().lastStartedTryNumber; }

void GameManager::SetLastStartedTryNumber(std::int32_t value) {
  TryCounter* state = AppState();
  Engine::SettingsStore* store = AppSettings::Store();
  // Both must be there before either is written, so the count in memory and the stored one cannot
  // drift apart.
  if (!state || !store) return;
  state->lastStartedTryNumber = value;
  store->SetInt(LastStartedTryNumberPref, value);
}

void GameManager::FrameRateTo60() {
  if (Engine::World* world = Engine::World::Current()) world->SetTargetFrameRate(TargetFrameRate);
}

// --- the scene's manager ----------------------------------------------------------------

const SequenceList& GameManager::Sequences() const {
  if (!gameDifficulties) throw std::logic_error("GameManager has no GameDifficulties");
  return gameDifficulties->Sequences();
}

void GameManager::Awake() {
  // A second manager stops here with hub still empty, so its OnDestroy has nothing to unsubscribe.
  if (!ClaimInstance()) return;
  FrameRateTo60();
  Engine::SettingsStore& store = *AppSettings::Store();
  // Read before OnSessionStart is subscribed, because that handler adds one to it: a stored 7
  // makes the next run number 8.
  AppState()->lastStartedTryNumber = store.GetInt(LastStartedTryNumberPref, 0);
  timesTutorialShown = store.GetInt(TimesTutorialShownPref, 0);

  hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error("GameManager found no EventManager: runs cannot start");
    return;
  }
  hub->SessionStart.Subscribe(this, &GameManager::OnSessionStart);
  hub->Revive.Subscribe(this, &GameManager::OnRevive);
}

void GameManager::OnDestroy() {
  if (!hub) return;
  hub->SessionStart.Unsubscribe(this, &GameManager::OnSessionStart);
  hub->Revive.Unsubscribe(this, &GameManager::OnRevive);
  hub.Reset();
}

void GameManager::Start() {
  // Before the app's first run neither popup opens, whether or not there is a hub to tell.
  if (!FirstSessionStarted()) {
    if (hub) hub->OnApplicationStarted();
    return;
  }
  RunScreens* ui = RunScreens::Instance();
  if (!ui) {
    Engine::Log::Error("GameManager found no UIManager: neither the tutorial nor the quests open");
    return;
  }
  if (WillTutorialBeShownNextSession()) {
    ui->ShowTutorialPopup();
    ++timesTutorialShown;
    // Stored at once, since the next scene's manager takes its count from the settings and not
    // from this one.
    AppSettings::Store()->SetInt(TimesTutorialShownPref, timesTutorialShown);
    return;
  }
  // The quests are loaded before their popup opens, and only if that has not been done yet;
  // without a SessionQuests the popup still opens.
  if (SessionQuests* quests = SessionQuests::Instance(); quests && !quests->IsInitialized()) quests->LoadQuests();
  ui->ShowQuestsPopup();
}

void GameManager::DontShowTutorial() {
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(DontShoTutorialPref, 1);
}

bool GameManager::WillTutorialBeShownNextSession() const {
  // Starting from 0, the counts 0, 1 and 2 pass, so the third showing is the last. A stored 1
  // under the other key rules it out at any count.
  return timesTutorialShown <= LastTutorialShowing && AppSettings::Store()->GetInt(DontShoTutorialPref, 0) == 0;
}

void GameManager::OnSessionStart() {
  // Wraps rather than overflowing on a damaged settings file that holds the largest int.
  SetLastStartedTryNumber(EventArgs::Detail::WrappingSum(LastStartedTryNumber(), 1));
  // Set before the reload, because the Start that follows it branches on this flag.
  SetFirstSessionStarted(true);
  // The reload waits for the frame's boundary, so the SessionStart handlers after this one still
  // run on the scene they subscribed from.
  GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

void GameManager::PlayerLose() {
  const RunScore* score = RunScore::Instance();
  if (!hub || !score) {
    Engine::Log::Error("GameManager cannot report the fall: no EventManager or ScoreManager");
    return;
  }
  // One tally fills the whole event, so its figures all belong to the same moment.
  const RunTally tally = score->Tally();
  hub->OnPlayerLosing(EventArgs::PlayerLosingArgs({
      .isRevived = isRevived,
      .playerScoreCurrentRoad = tally.currentRoadScore,
      .imperfectTapsMaxStreak = tally.imperfectTapMaxStreak,
      .greenTapsMaxStreak = tally.greenTapsMaxStreak,
      .dangeroadTaps = tally.dangeroadTapsCurrentSession,
      .dangeroadTapsMaxStreak = tally.dangeroadTapStreak,
      .wasDangeroadCreated = tally.isDangeroad,
      .hyperModeTaps = tally.hypermodeTapsCurrentRoad,
      .hyperModeTapsMaxStreak = tally.hypermodeTapMaxStreak,
      .isBestScoreBeaten = tally.isBestScoreBeaten,
      .greenTapsCurrentRoad = tally.greenTapsCurrentRoad,
      .yellowTapsCurrentRoad = tally.yellowTapsCurrentRoad,
      .redTapsCurrentRoad = tally.redTapsCurrentRoad,
      .trafficLightCountCurrentRoad = tally.trafficLightCountCurrentRoad,
  }));
}

void GameManager::EndSession() {
  // Being static, this has no hub member to use and looks the event manager up itself.
  EventManager* events = EventManager::Instance();
  const RunScore* score = RunScore::Instance();
  if (!events || !score) {
    Engine::Log::Error("GameManager cannot end the session: no EventManager or ScoreManager");
    return;
  }
  const RunTally tally = score->Tally();
  events->OnSessionEnd(EventArgs::SessionEndedArgs(tally.currentScoreWholeSession, tally.greenTapsWholeSession,
                                                   tally.imperfectTapsWholeSession));
}

void GameManager::OnRevive() {
  // A repeated revive is only logged; the flag stays set for as long as this manager lives, and
  // PlayerLose passes it on.
  if (isRevived) Engine::Log::Warning("Session is already been revived");
  isRevived = true;
}
