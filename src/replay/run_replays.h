#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace Engine {
class FileWriter;
}

// Where the recorder puts the runs it records, kept as app state: the best run's replay,
// "bestRun.json" in the data folder, and the run finished last. Without a path (no usable data
// folder, or a replay playing, which writes nothing) the best run is kept nowhere.
class RunReplays {
 public:
  static constexpr std::string_view BestRunFileName = "bestRun.json";
  static std::string BestRunPathIn(std::string_view folder);

  RunReplays() = default;
  // Saves go through writer, which must outlive this.
  RunReplays(std::string bestRunPath, Engine::FileWriter& writer) : bestRunPath(std::move(bestRunPath)), writer(&writer) {}

  // Looks at the best run an earlier session left: a damaged file is renamed aside with one line
  // naming it and what was wrong, as the other saves are, rather than silently written over by
  // the next best run. A writer that discards (another copy holds the folder) leaves it be.
  void CheckSavedBestRun();
  // A finished run that beat the best score; replaces the file atomically.
  void SaveBestRun(const Replay& replay);

  // The last run the recorder saw end, best or not; none before the first.
  const std::optional<Replay>& LastRun() const { return lastRun; }
  void SetLastRun(Replay replay) { lastRun = std::move(replay); }

  const std::string& BestRunPath() const { return bestRunPath; }

 private:
  std::string bestRunPath;
  Engine::FileWriter* writer = nullptr;
  std::optional<Replay> lastRun;
};
