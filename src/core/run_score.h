#pragma once

#include "platform/scene/provided.h"

// The score keeper's counters that the session flow reports when the runner falls and when the
// run ends. "Current road" covers the play since the run began or since its revive; the rest
// covers the whole run.
struct RunTally {
  int currentRoadScore = 0;
  int greenTapsCurrentRoad = 0;
  int yellowTapsCurrentRoad = 0;
  int redTapsCurrentRoad = 0;
  int trafficLightCountCurrentRoad = 0;
  bool isDangeroad = false;
  int dangeroadTapsCurrentSession = 0;
  int dangeroadTapStreak = 0;
  int hypermodeTapsCurrentRoad = 0;

  int currentScoreWholeSession = 0;
  int greenTapsWholeSession = 0;
  int imperfectTapsWholeSession = 0;
  int greenTapsMaxStreak = 0;
  int imperfectTapMaxStreak = 0;
  int hypermodeTapMaxStreak = 0;
  bool isBestScoreBeaten = false;
};

// The score keeper as the run core sees it. Scoring implements it.
class RunScore {
 public:
  static RunScore* Instance() { return Engine::Provided<RunScore>::Get(); }

  virtual RunTally Tally() const = 0;
  // The road has been cut below the dangeroad threshold since the run began or its revive.
  virtual bool IsDangeroad() const = 0;

 protected:
  ~RunScore() = default;
};
