/*
 * Reads the road, the day and the score as they stand at the call; without a ScoreManager it gives
 * nothing.
 */
#include "replay/unrecorded_last_run.h"

#include "core/daily_road.h"
#include "core/road_seed.h"
#include "scoring/score_manager.h"

std::optional<Replay> UnrecordedLastRun::LastRun() {
  const ScoreManager* score = ScoreManager::Instance();
  if (!score) return std::nullopt;
  return Replay{.roadSeed = RoadSeed::OfCurrentRoad(), .dailyDate = DailyRoad::OfCurrentRun(), .score = score->CurrentScoreWholeSession()};
}
