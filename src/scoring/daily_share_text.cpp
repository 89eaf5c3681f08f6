/*
 * Combines the keeper's date with the session score into the shared line, or returns an empty
 * string when either is unavailable.
 */
#include "scoring/daily_share_text.h"

#include "core/daily_road.h"
#include "scoring/daily_score_keeper.h"
#include "scoring/score_manager.h"

std::string DailyShareText() {
  const DailyScoreKeeper* keeper = DailyScoreKeeper::Instance();
  const ScoreManager* score = ScoreManager::Instance();
  if (!keeper || keeper->Date().empty() || !score) return "";
  return DailyRoad::ShareText(keeper->Date(), score->CurrentScoreWholeSession());
}
