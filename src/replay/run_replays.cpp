/*
 * Keeps the best run's replay on disk and looks after the file an earlier session left.
 * CheckSavedBestRun has to come before the first SaveBestRun: it moves a damaged file aside before
 * a save can replace it, and where that fails it clears writer, which turns saving off.
 */
#include "replay/run_replays.h"

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "replay/replay_file.h"
#include "replay/replay_text.h"

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string RunReplays::BestRunPathIn(std::string_view folder) { return Engine::PathInFolder(folder, BestRunFileName); }

void RunReplays::CheckSavedBestRun() {
  // A default-made RunReplays has neither a path nor a writer, so there is nothing to check.
  if (bestRunPath.empty() || !writer) return;
  const ReplayFileRead read = ReplayFileRead::From(bestRunPath);
  // No file is the ordinary state before a first best run, so it is not logged.
  if (read.replay || read.missing) return;
  const std::string damaged = "Best run " + Quoted(bestRunPath) + " is damaged (" + read.problem + ")";
  if (!writer->WritesToDisk()) {
    Engine::Log::Error(damaged + "; left as it is");
    return;
  }
  const Engine::MoveResult moved = Engine::MoveAside(bestRunPath, "damaged");
  if (moved.ok) {
    Engine::Log::Error(damaged + "; kept it as " + Quoted(moved.newPath));
    return;
  }
  // Writing now would destroy the only copy.
  writer = nullptr;
  Engine::Log::Error(damaged + " and could not be kept aside (" + moved.error +
                     "); the best run will not be saved this session");
}

void RunReplays::SaveBestRun(const Replay& replay) {
  if (bestRunPath.empty() || !writer) return;
  writer->Write(bestRunPath, ReplayText::Write(replay), "the best run");
}
