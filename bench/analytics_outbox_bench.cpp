// What handing one analytics event to its outbox costs the frame it happens in: the outbox file is
// replaced (without waiting for the storage device) before the call returns. Measured on an empty
// outbox and on one at its bound, where every event also drops the oldest; the figure grows with
// the file, as each change writes all of it.
//
// The outbox lives in a fresh folder under the system temporary folder (TMPDIR picks another disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/analytics_outbox.h"
#include "platform/log.h"

namespace {

std::string FreshFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/cornerline-outbox-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// A "TryResult" record as the game writes it.
std::string Record(long number) {
  return "{\"insert_id\":\"1798163235389-" + std::to_string(number) +
         "\",\"time\":1798163235423,\"session_id\":1798163235389,\"event_type\":\"TryResult\",\"event_properties\":"
         "{\"try_number\":4,\"scores_get \":308,\"coins_get\":308,\"session_id\":1798163235389,\"best_scores\":308,"
         "\"coins_balance\":308,\"perfect_taps\":59,\"total_taps\":64}}";
}

void AppendTo(benchmark::State& state, bool full) {
  Engine::LogCapture quiet;  // a full outbox says what it drops
  const std::string folder = FreshFolder();
  {
    Engine::AnalyticsOutbox outbox(folder + "/outbox.jsonl");
    long number = 0;
    while (full && outbox.Bytes() + Record(number).size() + 1 <= outbox.MaxBytes()) {
      outbox.Append(std::to_string(number), Record(number));
      ++number;
    }
    for (auto _ : state) {
      outbox.Append(std::to_string(number), Record(number));
      ++number;
      if (!full && outbox.Count() >= 50) {
        state.PauseTiming();
        outbox.Remove([&] {
          std::vector<std::string> ids;
          for (const Engine::OutboxEvent& event : outbox.Oldest(50)) ids.push_back(event.id);
          return ids;
        }());
        state.ResumeTiming();
      }
    }
    state.counters["file_kib"] = static_cast<double>(outbox.Bytes()) / 1024;
  }
  std::filesystem::remove_all(folder);
}

void BM_AppendToAFewEvents(benchmark::State& state) { AppendTo(state, false); }
BENCHMARK(BM_AppendToAFewEvents)->Unit(benchmark::kMicrosecond);

void BM_AppendToAFullOutbox(benchmark::State& state) { AppendTo(state, true); }
BENCHMARK(BM_AppendToAFullOutbox)->Unit(benchmark::kMicrosecond);

}  // namespace
