#include "platform/analytics/analytics_outbox.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"

namespace Engine {

namespace {

bool IsPowerOfTen(std::uint64_t value) {
  while (value >= 10 && value % 10 == 0) value /= 10;
  return value == 1;
}

// The id of a line that can be sent again, or what is wrong with it.
std::string ReadId(std::string_view line, std::string& problem) {
  const Json::ParseResult parsed = Json::Parse(line);
  if (!parsed.ok) {
    problem = parsed.error.Message();
    return {};
  }
  const Json::Value* id = parsed.value.IsObject() ? parsed.value.Find("insert_id") : nullptr;
  if (!parsed.value.IsObject())
    problem = "not a JSON object";
  else if (!id || !id->AsString() || id->AsString()->empty())
    problem = "no \"insert_id\" text";
  return problem.empty() ? *id->AsString() : std::string();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(std::string path_, std::size_t maxBytes_)
    : path(std::move(path_)), maxBytes(maxBytes_) {}

void AnalyticsOutbox::Load() {
  if (path.empty()) return;
  const std::string quoted = "\"" + path + "\"";
  // Twice the bound leaves room for a file written under a larger bound by another build.
  ReadResult read = ReadFile(path, maxBytes * 2);
  if (read.status == ReadStatus::Missing) return;
  if (read.status != ReadStatus::Ok) {
    const std::string why = read.status == ReadStatus::TooLarge ? "larger than " + std::to_string(maxBytes * 2) + " bytes"
                                                                : read.error;
    const MoveResult moved = MoveAside(path, "damaged");
    Log::Error("Cannot read the analytics outbox " + quoted + " (" + why + "); " +
               (moved.ok ? "kept it as \"" + moved.newPath + "\"" : "could not keep it aside: " + moved.error));
    return;
  }
  std::lock_guard lock(mutex);
  std::unordered_set<std::string> seen;
  bool damaged = false;
  std::size_t number = 0;
  std::string_view rest = read.bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++number;
    if (line.empty()) continue;
    std::string problem;
    std::string id = ReadId(line, problem);
    // A line written twice would be delivered twice.
    if (problem.empty() && !seen.insert(id).second) problem = "the event \"" + id + "\" is there already";
    if (!problem.empty()) {
      damaged = true;
      Log::Warning("Skipped line " + std::to_string(number) + " of the analytics outbox " + quoted + ": " + problem);
      continue;
    }
    OutboxEvent event{std::move(id), std::string(line)};
    bytes += SizeOf(event);
    events.push_back(std::move(event));
  }
  if (!damaged) return;
  const MoveResult kept = CopyAside(path, read.bytes, "damaged");
  if (kept.ok)
    Log::Info("Kept the damaged analytics outbox as \"" + kept.newPath + "\"");
  else
    Log::Error("Could not keep the damaged analytics outbox " + quoted + " aside: " + kept.error);
  WriteLocked();
  for (const std::string& line : pendingLog) Log::Warning(line);
  pendingLog.clear();
}

void AnalyticsOutbox::Append(std::string id, std::string line) {
  LogPending();
  std::vector<std::string> dropped;
  {
    std::lock_guard lock(mutex);
    // The bound counts the lines' lengths, and an event may wait here for as long as the app
    // runs: a line handed over with room to spare would hold memory the bound does not see.
    line.shrink_to_fit();
    OutboxEvent event{std::move(id), std::move(line)};
    const std::size_t size = SizeOf(event);
    while (!events.empty() && bytes + size > maxBytes) {
      bytes -= SizeOf(events.front());
      dropped.push_back(std::move(events.front().id));
      events.pop_front();
    }
    bytes += size;
    events.push_back(std::move(event));
    WriteLocked();
  }
  // With no endpoint taking events, a full outbox drops one at every event for as long as the app
  // runs: the first drop is named, then the count is told at every power of ten, so the log says
  // what happens without repeating it at every event.
  for (const std::string& gone : dropped) {
    ++droppedCount;
    if (droppedCount == 1)
      Log::Warning("The analytics outbox \"" + path + "\" is full: dropped the oldest event \"" + gone +
                   "\"; later drops are counted");
    else if (IsPowerOfTen(droppedCount))
      Log::Warning("The analytics outbox \"" + path + "\" is full: " + std::to_string(droppedCount) +
                   " of its oldest events dropped so far, the latest \"" + gone + "\"");
  }
  LogPending();
  if (appended) appended();
}

std::vector<OutboxEvent> AnalyticsOutbox::Oldest(std::size_t count) const {
  std::lock_guard lock(mutex);
  const std::size_t taken = std::min(count, events.size());
  return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken)};
}

void AnalyticsOutbox::Remove(const std::vector<std::string>& ids) {
  const std::unordered_set<std::string> gone(ids.begin(), ids.end());
  std::lock_guard lock(mutex);
  const std::size_t before = events.size();
  std::erase_if(events, [&](const OutboxEvent& event) {
    if (!gone.contains(event.id)) return false;
    bytes -= SizeOf(event);
    return true;
  });
  if (events.size() != before) WriteLocked();
}

std::size_t AnalyticsOutbox::Count() const {
  std::lock_guard lock(mutex);
  return events.size();
}

std::size_t AnalyticsOutbox::Bytes() const {
  std::lock_guard lock(mutex);
  return bytes;
}

std::string AnalyticsOutbox::TextLocked() const {
  std::string text;
  text.reserve(bytes);
  for (const OutboxEvent& event : events) {
    text += event.line;
    text += '\n';
  }
  return text;
}

void AnalyticsOutbox::WriteLocked() {
  if (path.empty()) return;
  // An empty file rather than none: removing one flushes its folder, which waits for the device.
  const FileResult written = ReplaceFileWithoutFlush(path, TextLocked());
  if (!written.ok) return Failed(written.error);
  failing.clear();
  unflushed = true;
}

void AnalyticsOutbox::FlushToDevice() {
  {
    std::lock_guard lock(mutex);
    if (path.empty() || !unflushed) return;
    const FileResult written = WriteFileAtomically(path, TextLocked());
    if (written.ok) {
      failing.clear();
      unflushed = false;
    } else {
      Failed(written.error);
    }
  }
  LogPending();
}

// The events stay in memory and go with the next write that succeeds; a run of the same failure is
// told once.
void AnalyticsOutbox::Failed(const std::string& error) {
  if (error == failing) return;
  failing = error;
  pendingLog.push_back("Could not save the analytics outbox \"" + path + "\" (" + error + ")");
}

void AnalyticsOutbox::LogPending() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex);
    lines.swap(pendingLog);
  }
  for (const std::string& line : lines) Log::Warning(line);
}

}  // namespace Engine
