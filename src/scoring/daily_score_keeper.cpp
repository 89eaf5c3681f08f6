/*
 * Ties one run to its date's best: the date and earlier best are read on waking, and each fall
 * records the session score. On an ordinary road it never subscribes, so hub stays empty.
 */
#include "scoring/daily_score_keeper.h"

#include "core/daily_road.h"
#include "core/event_manager.h"
#include "platform/log.h"
#include "scoring/daily_best_scores.h"
#include "scoring/score_manager.h"

void DailyScoreKeeper::Awake() {
  if (!ClaimInstance()) return;
  date = DailyRoad::OfCurrentRun();
  if (date.empty()) return;
  if (const DailyBestScores* bests = GetWorld().FindAppState<DailyBestScores>()) best = bests->BestOn(date);
  hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error("DailyScoreKeeper found no EventManager: the day's best is not kept");
    return;
  }
  hub->PlayerLosing.Subscribe(this, &DailyScoreKeeper::OnPlayerLosing);
}

void DailyScoreKeeper::OnDestroy() {
  if (hub) hub->PlayerLosing.Unsubscribe(this, &DailyScoreKeeper::OnPlayerLosing);
  hub.Reset();
}

void DailyScoreKeeper::OnPlayerLosing(const EventArgs::PlayerLosingArgs& /*args*/) {
  const ScoreManager* score = ScoreManager::Instance();
  DailyBestScores* bests = GetWorld().FindAppState<DailyBestScores>();
  if (!score || !bests) {
    Engine::Log::Error("DailyScoreKeeper cannot keep the day's best: no ScoreManager or DailyBestScores");
    return;
  }
  // Only ever set, never cleared: if a first fall at 150 beats 143 and the revived run falls again
  // at 150, Record returns false but the run remains a new best.
  if (bests->Record(date, score->CurrentScoreWholeSession())) isNewBest = true;
  best = bests->BestOn(date);
}
