// The bot playing the real game scene headless: how many simulated frames a second one core
// gives the tools that play thousands of runs, and whether memory stays flat over many runs,
// each of which reloads the whole scene and the scenery laid along its road.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <string_view>
#include <unistd.h>

#include "app/bot.h"
#include "shipped_game.h"
#include "game/game_scene.h"
#include "platform/analytics/analytics_system.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "presentation/background_manager.h"

namespace {

// The bytes the allocator has handed out and not had back, in KiB: what the game holds, apart
// from what the allocator keeps for reuse (which resident memory counts too).
double LiveHeapKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

// What the two analytics outboxes hold, in KiB.
double OutboxKiB(Engine::World& world) {
  auto& analytics = world.System<Engine::AnalyticsSystem>();
  double bytes = 0;
  for (const Engine::AnalyticsOutbox* outbox : {analytics.ProductAnalytics().Outbox(), analytics.AppEvents().Outbox()})
    if (outbox) bytes += static_cast<double>(outbox->Bytes());
  return bytes / 1024.0;
}

// Resident memory of this process in KiB, from /proc/self/statm (second field, in pages).
double ResidentKiB() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return -1;
  long size = 0, resident = 0;
  const int read = std::fscanf(file, "%ld %ld", &size, &resident);
  std::fclose(file);
  if (read != 2) return -1;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The game as the app sets it up, its settings kept in memory so no file writes are timed.
struct PlayedGame {
  Engine::World world;
  Engine::HeadlessBackend backend{world};

  // The analytics outboxes hold up to outboxBound bytes each; 0 keeps the game's own bound.
  explicit PlayedGame(const Game::DesignerData& data, std::size_t outboxBound = 0) {
    world.EmplaceAppState<Engine::SettingsStore>("");
    PrepareGame(world, data);
    if (outboxBound > 0) {
      auto& analytics = world.System<Engine::AnalyticsSystem>();
      for (Engine::AnalyticsClientCore* client : {&analytics.ProductAnalytics().Core(), &analytics.AppEvents().Core()}) {
        Engine::AnalyticsClientOptions options = client->Options();
        options.maxOutboxBytes = outboxBound;
        client->Configure(std::move(options));
      }
    }
    world.LoadScene(Game::GameSceneName);
  }
};

void BM_BotFrames(benchmark::State& state) {
  Engine::LogCapture quiet;
  Engine::Random::Seed(1);
  std::uint64_t frames = 0;
  for (auto _ : state) {
    PlayedGame game(ShippedData());
    Bot bot(game.world, game.backend, {.sigma = 0.4, .runs = 20});
    frames += bot.Play(nullptr).frames;
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotFrames)->Unit(benchmark::kMillisecond);

// What the memory of a 500-run session holds at the end of runs 50, 250 and 500.
struct MemoryAtRun {
  double heapKiB = 0, residentKiB = 0, outboxKiB = 0, objects = 0, scenery = 0;
};

// The session played twice: with the analytics outboxes bounded so small that they are full within
// the first runs, so that what else grows shows alone, and bounded as the game ships them, where
// they fill towards that bound for the whole session (no endpoint takes their events). The small
// bound plays first, as resident memory that the allocator keeps would hide its growth after.
void BM_BotMemoryOverRuns(benchmark::State& state) {
  // Silenced, not captured: a capture would keep every line of the session and grow by itself.
  const Engine::Log::Sink previous = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
  Engine::Random::Seed(1);
  const auto outboxBound = static_cast<std::size_t>(state.range(0)) * 1024;
  MemoryAtRun at50, at250, at500;
  for (auto _ : state) {
    PlayedGame game(ShippedData(), outboxBound);
    Bot bot(game.world, game.backend, {.sigma = 0.4, .runs = 500});
    bot.Play([&](const BotRun& run) {
      MemoryAtRun* at = run.run == 50 ? &at50 : run.run == 250 ? &at250 : run.run == 500 ? &at500 : nullptr;
      if (!at) return;
      // Live scene objects as a run ends, and the scenery among them: what one run's scene
      // holds, which must not pile up from run to run.
      const BackgroundManager* background = BackgroundManager::Instance();
      *at = {.heapKiB = LiveHeapKiB(),
             .residentKiB = ResidentKiB(),
             .outboxKiB = OutboxKiB(game.world),
             .objects = static_cast<double>(game.world.ObjectCount()),
             .scenery = background ? static_cast<double>(background->Object().Children().size()) : 0.0};
    });
  }
  Engine::Log::SetSink(previous);
  const auto per100Runs = [](double atRun50, double atRun500) { return (atRun500 - atRun50) / 4.5; };
  state.counters["heap_kib_at_run_50"] = at50.heapKiB;
  state.counters["heap_kib_at_run_250"] = at250.heapKiB;
  state.counters["heap_kib_at_run_500"] = at500.heapKiB;
  state.counters["heap_kib_per_100_runs"] = per100Runs(at50.heapKiB, at500.heapKiB);
  state.counters["outbox_kib_per_100_runs"] = per100Runs(at50.outboxKiB, at500.outboxKiB);
  state.counters["outbox_kib_at_run_500"] = at500.outboxKiB;
  state.counters["rss_kib_at_run_50"] = at50.residentKiB;
  state.counters["rss_kib_at_run_250"] = at250.residentKiB;
  state.counters["rss_kib_at_run_500"] = at500.residentKiB;
  state.counters["rss_kib_per_100_runs"] = per100Runs(at50.residentKiB, at500.residentKiB);
  state.counters["objects_at_end_of_run_50"] = at50.objects;
  state.counters["objects_at_end_of_run_500"] = at500.objects;
  state.counters["scenery_at_end_of_run_50"] = at50.scenery;
  state.counters["scenery_at_end_of_run_500"] = at500.scenery;
}
BENCHMARK(BM_BotMemoryOverRuns)
    ->ArgName("outbox_bound_kib")
    ->Arg(4)
    ->Arg(static_cast<std::int64_t>(Engine::AnalyticsOutbox::DefaultMaxBytes / 1024))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
