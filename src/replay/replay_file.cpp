/*
 * Turns the outcome of a size-limited file read, and of the parse that follows it, into one
 * result: a replay, or a problem text with a flag for a file that is not there.
 */
#include "replay/replay_file.h"

#include <variant>

#include "platform/storage/atomic_file.h"
#include "replay/replay_text.h"

namespace {

// Far beyond the longest run's file; a bigger one is not a replay.
constexpr std::size_t MaxFileBytes = 1024 * 1024;

}  // namespace

ReplayFileRead ReplayFileRead::From(const std::string& path) {
  const Engine::ReadResult read = Engine::ReadFile(path, MaxFileBytes);
  switch (read.status) {
    case Engine::ReadStatus::Ok: {
      std::variant<Replay, std::string> parsed = ReplayText::Read(read.bytes);
      if (auto* problem = std::get_if<std::string>(&parsed)) return {.problem = std::move(*problem)};
      return {.replay = std::get<Replay>(std::move(parsed))};
    }
    // The flag lets a caller tell an absent file from a damaged one, as
    // RunReplays::CheckSavedBestRun does.
    case Engine::ReadStatus::Missing: return {.missing = true, .problem = "not found"};
    case Engine::ReadStatus::TooLarge: return {.problem = "larger than " + std::to_string(MaxFileBytes) + " bytes"};
    case Engine::ReadStatus::Unreadable: break;
  }
  return {.problem = "cannot be read: " + read.error};
}
