#include "core/game_manager.h"

#include <stdexcept>

#include "core/app_settings.h"
#include "core/event_args.h"
#include "core/event_manager.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "quests/quest_manager.h"
#include "scoring/score_manager.h"
#include "ui/ui_manager.h"

// --- app-lifetime state ------------------------------------------------------------------

SessionFlowState* GameManager::AppState() {
  Engine::World* world = Engine::World::Current();
  return world ? &world->AppState<SessionFlowState>() : nullptr;
}

bool GameManager::FirstSessionStarted() {
  const SessionFlowState* state = AppState();
  return state && state->firstSessionStarted;
}

void GameManager::SetFirstSessionStarted(bool started) {
  if (SessionFlowState* state = AppState()) state->firstSessionStarted = started;
}

std::int32_t GameManager::LastStartedTryNumber() {
  const SessionFlowState* state = AppState();
  return state ? state->lastStartedTryNumber : 0;
}

void GameManager::SetLastStartedTryNumber(std::int32_t value) {
  SessionFlowState* state = AppState();
  Engine::SettingsStore* store = AppSettings::Store();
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
  if (!ClaimInstance()) return;
  FrameRateTo60();
  Engine::SettingsStore& store = *AppSettings::Store();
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
  if (!FirstSessionStarted()) {
    if (hub) hub->OnApplicationStarted();
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("GameManager found no UIManager: neither the tutorial nor the quests open");
    return;
  }
  if (WillTutorialBeShownNextSession()) {
    ui->ShowTutorialPopup();
    ++timesTutorialShown;
    AppSettings::Store()->SetInt(TimesTutorialShownPref, timesTutorialShown);
    return;
  }
  if (QuestManager* quests = QuestManager::Instance(); quests && !quests->IsInitialized()) quests->LoadQuests();
  ui->ShowQuestsPopup();
}

void GameManager::DontShowTutorial() {
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(DontShoTutorialPref, 1);
}

bool GameManager::WillTutorialBeShownNextSession() const {
  return timesTutorialShown <= LastTutorialShowing && AppSettings::Store()->GetInt(DontShoTutorialPref, 0) == 0;
}

void GameManager::OnSessionStart() {
  // Wraps rather than overflowing on a damaged settings file that holds the largest int.
  SetLastStartedTryNumber(EventArgs::Detail::WrappingSum(LastStartedTryNumber(), 1));
  SetFirstSessionStarted(true);
  // During a frame the reload waits for the frame's end, so the SessionStart handlers after this
  // one still run on the scene they subscribed from.
  GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

void GameManager::PlayerLose() {
  const ScoreManager* score = ScoreManager::Instance();
  if (!hub || !score) {
    Engine::Log::Error("GameManager cannot report the fall: no EventManager or ScoreManager");
    return;
  }
  const EventArgs::PlayerLosingArgs playerLosingArgs(
      isRevived, score->CurrentRoadScore(), score->ImperfectTapMaxStreak(), score->GreenTapsMaxStreak(),
      score->IsDangeroad(), score->DangeroadTapsCurrentSession(), score->DangeroadTapStreak(),
      score->HypermodeTapsCurrentRoad(), score->HypermodeTapMaxStreak(), score->IsBestScoreBeaten(),
      score->GreenTapsCurrentRoad(), score->YellowTapsCurrentRoad(), score->RedTapsCurrentRoad(),
      score->TrafficLightsCounter.Counted());
  hub->OnPlayerLosing(playerLosingArgs);
}

void GameManager::EndSession() {
  EventManager* events = EventManager::Instance();
  const ScoreManager* score = ScoreManager::Instance();
  if (!events || !score) {
    Engine::Log::Error("GameManager cannot end the session: no EventManager or ScoreManager");
    return;
  }
  events->OnSessionEnd(EventArgs::SessionEndedArgs(score->CurrentScoreWholeSession(), score->GreenTapsWholeSession(),
                                                   score->ImperfectTapsWholeSession()));
}

void GameManager::OnRevive() {
  if (isRevived) Engine::Log::Warning("Session is already been revived");
  isRevived = true;
}
