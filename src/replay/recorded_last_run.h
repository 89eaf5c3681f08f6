#pragma once

#include <optional>

#include "replay/last_run_replay.h"
#include "replay/run_replays.h"

// SHARE's run: the one the recorder handed to RunReplays as it ended.
class RecordedLastRun : public LastRunReplay {
 public:
  explicit RecordedLastRun(const RunReplays& replays_) : replays(replays_) {}
  std::optional<Replay> LastRun() override { return replays.LastRun(); }

 private:
  const RunReplays& replays;
};
