// The bot playing the real game scene headless: how many simulated frames a second one core
// gives the tools that play thousands of runs, and whether memory stays flat over many runs,
// each of which reloads the whole scene and the scenery laid along its road.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

#include "app/bot.h"
#include "shipped_game.h"
#include "game/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "presentation/background_manager.h"

namespace {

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

  explicit PlayedGame(const Game::DesignerData& data) {
    world.EmplaceAppState<Engine::SettingsStore>("");
    PrepareGame(world, data);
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

void BM_BotMemoryOverRuns(benchmark::State& state) {
  Engine::LogCapture quiet;
  Engine::Random::Seed(1);
  double after50 = 0, after500 = 0;
  // Live scene objects as a run ends, and the scenery among them: what one run's scene holds,
  // which must not pile up from run to run.
  double objects50 = 0, objects500 = 0, scenery50 = 0, scenery500 = 0;
  for (auto _ : state) {
    PlayedGame game(ShippedData());
    Bot bot(game.world, game.backend, {.sigma = 0.4, .runs = 500});
    auto scenery = [] {
      const BackgroundManager* background = BackgroundManager::Instance();
      return background ? static_cast<double>(background->Object().Children().size()) : 0.0;
    };
    bot.Play([&](const BotRun& run) {
      if (run.run == 50) {
        after50 = ResidentKiB();
        objects50 = game.world.ObjectCount();
        scenery50 = scenery();
      }
      if (run.run == 500) {
        after500 = ResidentKiB();
        objects500 = game.world.ObjectCount();
        scenery500 = scenery();
      }
    });
  }
  state.counters["rss_kib_after_50_runs"] = after50;
  state.counters["rss_kib_after_500_runs"] = after500;
  state.counters["rss_kib_growth"] = after500 - after50;
  state.counters["objects_at_end_of_run_50"] = objects50;
  state.counters["objects_at_end_of_run_500"] = objects500;
  state.counters["scenery_at_end_of_run_50"] = scenery50;
  state.counters["scenery_at_end_of_run_500"] = scenery500;
}
BENCHMARK(BM_BotMemoryOverRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
