#pragma once

#include "replay/last_run_replay.h"

// Stands in for the run's recorder, which knows the taps: it gives what the scene itself knows
// of the run that ended (the road's seed and the score), with no taps, so that sharing works end
// to end before the recorder is part of the game. The app installs the recorder in its place.
class UnrecordedLastRun : public LastRunReplay {
 public:
  std::optional<Replay> LastRun() override;
};
