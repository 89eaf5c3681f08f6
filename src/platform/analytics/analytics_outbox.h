#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/function.h"

namespace Engine {

// One event waiting to be delivered: its id (unique across runs of the app) and its record as one
// line of JSON.
struct OutboxEvent {
  std::string id;
  std::string line;
};

// The events of one destination that have not been delivered yet, kept in a file of the data
// folder (one JSON record per line) so that a crash, a kill or a closed tab loses none of them.
// Every change replaces the file atomically before the call returns: an event handed over is in
// the file, and a delivered one is gone from it, whatever happens to the process next. The
// replacement does not wait for the storage device, which would cost a frame tens of milliseconds
// on a phone's flash; FlushToDevice, when the app loses focus, makes the file survive a power cut.
//
// The file is bounded: an append that would take it past maxBytes drops the oldest events first,
// saying so in the log, so an endpoint that is never reached never fills the player's storage.
//
// The game's thread appends; the sender's thread reads batches and removes what was delivered.
// Log lines are written on the game's thread only (the log is not thread-safe): a failure on the
// sender's thread is told at the next append.
class AnalyticsOutbox {
 public:
  static constexpr std::size_t DefaultMaxBytes = 256 * 1024;

  // An empty path keeps the events in memory only (no data folder, or another copy holds it).
  explicit AnalyticsOutbox(std::string path, std::size_t maxBytes = DefaultMaxBytes);

  // Reads what an earlier run left. A damaged line is logged with the file and what was wrong and
  // skipped; the damaged file is kept aside first, so nothing the player's copy held is lost.
  void Load();

  // `line` is a JSON object of the record, without a line break.
  void Append(std::string id, std::string line);
  // The oldest events, at most count of them.
  std::vector<OutboxEvent> Oldest(std::size_t count) const;
  // Removes the events with these ids; ids that are gone already are ignored.
  void Remove(const std::vector<std::string>& ids);

  // Writes the file once more, waiting for the device, when it changed since the last flush.
  void FlushToDevice();

  std::size_t Count() const;
  std::size_t Bytes() const;
  const std::string& Path() const { return path; }
  std::size_t MaxBytes() const { return maxBytes; }

  // Called (on the appending thread) after every append, so a sender can wake.
  void SetAppended(Engine::Function<void()> heard) { appended = std::move(heard); }

 private:
  static std::size_t SizeOf(const OutboxEvent& event) { return event.line.size() + 1; }
  std::string TextLocked() const;
  // Writes the events as they are now; the lock is held.
  void WriteLocked();
  void Failed(const std::string& error);
  void LogPending();

  std::string path;
  std::size_t maxBytes;
  mutable std::mutex mutex;
  std::deque<OutboxEvent> events;
  std::size_t bytes = 0;
  std::vector<std::string> pendingLog;  // problems met on the sender's thread
  std::string failing;                  // the reason the last write failed, to log a run of them once
  bool unflushed = false;               // changed since it last went to the device
  std::uint64_t droppedCount = 0;       // events dropped for room since the app started
  Engine::Function<void()> appended;
};

}  // namespace Engine
