// The interface's share of a frame on the post-game screen of the real game, reached as a player
// reaches it: the bot plays a short first run, falls, and the screen counts its score into coins.
// Each frame of the figure is the interface's own work: the layout and draw list, their quads, and
// the GL calls that submit them; with_finish_us adds the wait for Mesa's software renderer to
// rasterise them. Two moments: while the figures count (texts change every frame) and once settled.
// Run under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x2400x24" build/release/bench_post_game_interface_bench
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/bot.h"
#include "game/game_scene.h"
#include "interface_frame.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "quests/saving/quests_saver_loader.h"
#include "shipped_game.h"

namespace {

// The game, headless, left on the post-game screen of its first run as the count begins.
struct PostGameScreen {
  PostGameScreen(int width, int height) : backend(world, Engine::HeadlessBackend::DefaultFrameTime,
                                                  {.width = width, .height = height}) {
    Engine::Random::Seed(2);
    // A new player's values, kept in memory: the figure is the screen's, not the disk's.
    world.EmplaceAppState<Engine::SettingsStore>("");
    world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>("");
    PrepareGame(world, ShippedData());
    world.LoadScene(Game::GameSceneName);
    Bot bot(world, backend, {.sigma = 0.6, .runs = 1});
    reached = bot.Play(nullptr).problem.empty();
  }

  Engine::LogCapture quiet;
  Engine::World world;
  Engine::HeadlessBackend backend;
  bool reached = false;
};

void BM_PostGameInterface(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const bool counting = state.range(2) != 0;
  Engine::GlWindow window;
  if (!BenchInterface::OpenWindow(state, window, width, height)) return;
  PostGameScreen screen(width, height);
  if (!screen.reached) {
    state.SkipWithError("the bot did not reach the post-game screen");
    return;
  }
  BenchInterface::Frame frame;
  if (!frame.Init(state, screen.world, width, height)) return;
  // Past the wait before the count, and for the settled case past the count too.
  screen.backend.RunSeconds(counting ? 0.6 : 3.0);
  for (auto _ : state) {
    state.PauseTiming();
    // The count moves on a frame (50 frames stay inside its second); settled, nothing changes.
    screen.backend.Step();
    state.ResumeTiming();
    frame.Draw();
  }
  frame.Report(state);
}
BENCHMARK(BM_PostGameInterface)
    ->ArgNames({"width", "height", "counting"})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 2340, 0})
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
