// How long the slowest frame takes while a fresh profile saves: the first runs on a new data
// folder beat the best score again and again, and every change is saved. On a phone's flash one
// flush to the device can take tens of milliseconds, so no frame should wait for the disk.
//
// The bot plays 20 runs (spread 0.25, seed 1, as the baseline figures) with the settings and the
// quest save opened as the app opens them, on a fresh folder under the system temporary folder
// (TMPDIR picks another disk). The same play with the data kept in memory is the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/bot.h"
#include "shipped_game.h"
#include "game/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures the wall time from one of its updates to the next: a whole frame, with the saves the
// game makes in it and the scene reload at its end.
class FrameClock : public Engine::Component {
 public:
  void Awake() override { Object().MarkSurvivesReload(); }
  void Update(float) override {
    const Clock::time_point now = Clock::now();
    if (hadFrame) {
      const double seconds = std::chrono::duration<double>(now - last).count();
      worstSeconds = std::max(worstSeconds, seconds);
      if (seconds > 0.001) ++framesOver1ms;
    }
    hadFrame = true;
    last = now;
  }

  double worstSeconds = 0;
  int framesOver1ms = 0;

 private:
  bool hadFrame = false;
  Clock::time_point last;
};

std::string FreshFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/cornerline-save-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void PlayTwentyRuns(benchmark::State& state, bool onDisk) {
  Engine::LogCapture quiet;
  double worst = 0, shutdown = 0;
  int over1ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = onDisk ? FreshFolder() : std::string();
    Engine::Random::Seed(1);
    state.ResumeTiming();
    {
      Engine::World world;
      if (onDisk)
        OpenSettings(world, folder);
      else
        world.EmplaceAppState<Engine::SettingsStore>("");
      PrepareGame(world, ShippedData());
      world.LoadScene(Game::GameSceneName);
      FrameClock* clock = nullptr;
      world.Build([&] { clock = &world.CreateObject("FrameClock").AddComponent<FrameClock>(); });
      Engine::HeadlessBackend backend(world);
      Bot bot(world, backend, {.sigma = 0.25, .runs = 20});
      bot.Play(nullptr);
      const Clock::time_point closing = Clock::now();
      backend.Shutdown();
      shutdown = std::max(shutdown, std::chrono::duration<double>(Clock::now() - closing).count());
      worst = std::max(worst, clock->worstSeconds);
      over1ms = std::max(over1ms, clock->framesOver1ms);
    }
    state.PauseTiming();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["frames_over_1ms"] = over1ms;
  state.counters["shutdown_ms"] = shutdown * 1000;
}

void BM_FreshProfileOnDisk(benchmark::State& state) { PlayTwentyRuns(state, true); }
BENCHMARK(BM_FreshProfileOnDisk)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FreshProfileInMemory(benchmark::State& state) { PlayTwentyRuns(state, false); }
BENCHMARK(BM_FreshProfileInMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
