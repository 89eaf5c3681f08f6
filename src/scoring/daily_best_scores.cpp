/*
 * Keeps a map from date to best score, loads it from JSON once at construction and queues the
 * whole map for writing whenever a record changes it. Reading is all or nothing: one bad entry
 * rejects the text, and the file is then set aside. Whether later records reach the disk depends
 * on the path, on the writer and on whether that setting aside succeeded.
 */
#include "scoring/daily_best_scores.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/daily_road.h"
#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;

// Sixty dates take a couple of kilobytes; anything near this is damage, not bests.
constexpr std::size_t MaxFileBytes = 64 * 1024;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string DailyBestScores::PathIn(std::string_view folder) { return Engine::PathInFolder(folder, FileName); }

DailyBestScores::DailyBestScores(std::string path_, Engine::FileWriter& writer_)
    : path(std::move(path_)), writer(writer_) {
  // Runs after path and writer are set, as loading a damaged file uses both.
  Load();
}

std::optional<int> DailyBestScores::BestOn(std::string_view date) const {
  const auto found = bests.find(date);
  if (found == bests.end()) return std::nullopt;
  return found->second;
}

bool DailyBestScores::Record(const std::string& date, int score) {
  const std::optional<int> before = BestOn(date);
  // An equal score changes nothing and causes no write.
  if (before && score <= *before) return false;
  // A first score of 0 is stored and written, yet the return below is false because 0 does not
  // beat the 0 assumed for a date without a best.
  bests[date] = score;
  // Dates written as they are sort as days do: the first ones are the oldest.
  while (bests.size() > KeptDates) bests.erase(bests.begin());
  // Each write carries the full text of all kept dates, so it replaces the file's content and does
  // not depend on earlier writes.
  if (!path.empty() && writesToFile && writer.WritesToDisk()) writer.Write(path, ToText(bests), "the daily bests");
  return score > before.value_or(0);
}

std::string DailyBestScores::ToText(const Bests& bests) {
  Value best = Value::MakeObject();
  for (const auto& [date, score] : bests) best.Set(date, score);
  Value root = Value::MakeObject();
  root.Set("version", Version);
  root.Set("best", std::move(best));
  return Engine::Json::SerializeIndented(root) + "\n";
}

std::variant<DailyBestScores::Bests, std::string> DailyBestScores::FromText(std::string_view text) {
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(text, {.maxBytes = MaxFileBytes});
  if (!parsed.ok) return "not valid JSON: " + parsed.error.Message();
  const Value& root = parsed.value;
  if (!root.IsObject()) return std::string("the top level is not an object");
  const Value* version = root.Find("version");
  if (!version) return std::string("version: missing");
  // AsInteger gives an empty optional for a value that is no integer, and that compares unequal to
  // Version, so a version of the wrong type is refused here too.
  if (version->AsInteger() != Version) return "version: expected " + std::to_string(Version);
  const Value* best = root.Find("best");
  if (!best) return std::string("best: missing");
  const Value::Members* days = best->AsObject();
  if (!days) return std::string("best: expected an object");
  Bests bests;
  for (const Value::Member& day : *days) {
    const std::string at = "best." + day.key;
    if (!DailyRoad::IsDate(day.key)) return at + ": expected a date written YYYY-MM-DD";
    const std::optional<std::int64_t> score = day.value.AsInteger();
    // The range is checked on the 64-bit value, before the cast below narrows it to int:
    // 2147483647 is accepted and 2147483648 is refused.
    if (!score || *score < 0 || *score > std::numeric_limits<std::int32_t>::max())
      return at + ": expected a score from 0 to " + std::to_string(std::numeric_limits<std::int32_t>::max());
    bests[day.key] = static_cast<int>(*score);
  }
  while (bests.size() > KeptDates) bests.erase(bests.begin());
  return bests;
}

// No file is a player who has not raced a day's road yet: nothing to say.
void DailyBestScores::Load() {
  if (path.empty()) return;
  Engine::ReadResult read = Engine::ReadFile(path, MaxFileBytes);
  switch (read.status) {
    case Engine::ReadStatus::Missing: return;
    case Engine::ReadStatus::TooLarge: SetAside(read.error); return;
    case Engine::ReadStatus::Unreadable: SetAside("cannot be read: " + read.error); return;
    case Engine::ReadStatus::Ok: break;
  }
  std::variant<Bests, std::string> parsed = FromText(read.bytes);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    SetAside(*problem);
    return;
  }
  // Reached only with a fully valid text; on the other paths bests stays empty, which is the fresh
  // start the log lines speak of.
  bests = std::get<Bests>(std::move(parsed));
}

void DailyBestScores::SetAside(const std::string& reason) {
  const std::string problem = "Daily bests " + Quoted(path) + " are damaged (" + reason + ")";
  // Record asks the writer the same question before writing, so the file stays untouched later as
  // well.
  if (!writer.WritesToDisk()) {  // the file belongs to the copy of the game that owns the folder
    Engine::Log::Error(problem + "; started them afresh and will leave the file as it is");
    return;
  }
  // After a successful move the path is free and writesToFile stays true, so the next record
  // creates a new file there.
  const Engine::MoveResult moved = Engine::MoveAside(path, "damaged");
  if (moved.ok) {
    Engine::Log::Error(problem + "; kept it as " + Quoted(moved.newPath) + " and started them afresh");
    return;
  }
  // Writing now would destroy the only copy.
  writesToFile = false;
  Engine::Log::Error(problem + " and could not be kept aside (" + moved.error +
                     "); started them afresh and will leave the file as it is");
}
