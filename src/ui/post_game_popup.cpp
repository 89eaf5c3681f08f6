#include "ui/post_game_popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/event_manager.h"
#include "core/session_quests.h"
#include "platform/ads/ads_system.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "scoring/score_manager.h"

namespace {

int SessionScore() {
  const ScoreManager* score = ScoreManager::Instance();
  return score ? score->CurrentScoreWholeSession() : 0;
}

void RaiseTransitionStart() {
  if (EventManager* hub = EventManager::Instance()) hub->OnPostGamePopupTransitionStart();
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void PostGamePopup::Awake() { ClaimInstance(); }

void PostGamePopup::OnEnable() {
  if (!IsInstance()) return;
  GetWorld().System<Engine::AdsSystem>().Service().AddListener(*this);
  listening = true;
  StartRoutine(ActivatePopup(), ActivatePopupRoutine);
  if (EventManager* hub = EventManager::Instance()) hub->OnPostGamePopupShown();
}

// Its routines stop with it: home during a count ends the count.
void PostGamePopup::OnDisable() {
  if (!listening) return;
  GetWorld().System<Engine::AdsSystem>().Service().RemoveListener(*this);
  listening = false;
}

// A player who has seen enough taps the count under way to its end.
void PostGamePopup::Update(float /*dt*/) {
  if (!IsCounting() || !GetWorld().GetInput().PointerWentDown() || !PanelsShown()) return;
  if (translateCount.IsRunning()) InstantlyFinishTranslate();
  if (doubleCount.IsRunning()) {
    StopRoutine(doubleCount);
    SetCoins(2 * SessionScore());
  }
}

// --- the counts ----------------------------------------------------------------------------

Engine::Routine PostGamePopup::ActivatePopup() {
  const int score = SessionScore();
  // A tutorial run (no quests loaded) pays nothing, so it has nothing to double.
  const SessionQuests* quests = SessionQuests::Instance();
  const bool paid = quests && quests->IsInitialized();
  if (score > 0 && paid)
    if (Engine::SceneObject* offer = adsButton.Get()) offer->SetActive(true);
  SetScoreAndCoins(score, 0);
  co_await Engine::Seconds(beforeTranslateDelay);
  const ScoreManager* keeper = ScoreManager::Instance();
  if (keeper && keeper->IsBestScoreBeaten()) StartRoutine(AnimateNewBestBadge(), AnimateNewBestBadgeRoutine);
  if (score <= 0) co_return;
  translateCount = StartRoutine(TranslateScoreToCoinsInTime(), TranslateScoreToCoinsInTimeRoutine);
  co_await translateCount;
}

// Every frame from the one it starts in draws a figure; the frame that passes the count's end
// still draws the final one, and the count ends in the frame after.
Engine::Routine PostGamePopup::TranslateScoreToCoinsInTime() {
  const int score = SessionScore();
  RaiseTransitionStart();
  float elapsed = 0;
  do {
    elapsed += GetWorld().DeltaTime();
    const int counted = CountedPart(score, elapsed);
    SetScoreAndCoins(score - counted, counted);
    co_await Engine::NextFrame();
  } while (elapsed <= translateTime);
}

Engine::Routine PostGamePopup::DoubleDisplayedCoins() {
  co_await Engine::Seconds(beforeTranslateDelay);
  const int score = SessionScore();
  if (score == 0) co_return;
  RaiseTransitionStart();
  float elapsed = 0;
  do {
    elapsed += GetWorld().DeltaTime();
    SetCoins(score + CountedPart(score, elapsed));
    co_await Engine::NextFrame();
  } while (elapsed <= translateTime);
}

Engine::Routine PostGamePopup::AnimateNewBestBadge() {
  if (Engine::SceneObject* badge = NewBest.Get()) badge->SetActive(true);
  co_await Engine::NextFrame();
}

// Counted in single precision and rounded half to even, as the payout's figures are.
int PostGamePopup::CountedPart(int score, float elapsed) const {
  const float progress = std::min(1.0f, elapsed / translateTime);
  return static_cast<int>(std::nearbyint(static_cast<float>(score) * progress));
}

void PostGamePopup::InstantlyFinishTranslate() {
  StopRoutine(TranslateScoreToCoinsInTimeRoutine);
  SetScoreAndCoins(0, SessionScore());
}

void PostGamePopup::SetScoreAndCoins(int score, int coins) {
  if (Score) Score->SetText(ScoreFormat + std::to_string(score));
  SetCoins(coins);
}

void PostGamePopup::SetCoins(int coins) {
  if (Coins) Coins->SetText(CoinsFormat + std::to_string(coins));
}

bool PostGamePopup::PanelsShown() const { return Score && Score->Object().ActiveInHierarchy(); }

// --- the double-coins ad -------------------------------------------------------------------

void PostGamePopup::OnAdError(std::string_view message) { Engine::Log::Info(message); }

void PostGamePopup::OnAdFinished(std::string_view placement, Engine::AdResult result) {
  if (placement != RewardedVideoPlacementId) return;
  switch (result) {
    case Engine::AdResult::Failed:
      Engine::Log::Warning("The ad did not finish due to an error.");
      InstantlyFinishTranslate();
      break;
    case Engine::AdResult::Skipped: break;
    case Engine::AdResult::Finished:
      InstantlyFinishTranslate();
      doubleCount = StartRoutine(DoubleDisplayedCoins(), DoubleDisplayedCoinsRoutine);
      break;
  }
}
