// The interface's share of a frame on the post-game screen of the real game, reached as a player
// reaches it: the bot plays a short first run, falls, and the screen counts its score into coins.
// Each frame of the figure is the interface's own work: the layout and draw list, their quads, and
// the GL calls that submit them; with_finish_us adds the wait for Mesa's software renderer to
// rasterise them. Two moments: while the figures count (texts change every frame) and once settled.
// Run under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x2400x24" build/release/bench_post_game_interface_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/bot.h"
#include "game/game_scene.h"
#include "platform/gl/atlas_texture.h"
#include "platform/gl/draw_atlas.h"
#include "platform/gl/gl_window.h"
#include "platform/gl/ui_drawer.h"
#include "platform/gl/ui_quad_list.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "quests/saving/quests_saver_loader.h"
#include "platform/text/fonts.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_system.h"
#include "shipped_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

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
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1");
    return;
  }
  const int width = int(state.range(0)), height = int(state.range(1));
  const bool counting = state.range(2) != 0;
  Engine::GlWindow window;
  std::string error;
  if (!window.Open({.width = width, .height = height, .vsync = false}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    PostGameScreen screen(width, height);
    if (!screen.reached) {
      state.SkipWithError("the bot did not reach the post-game screen");
      return;
    }
    Engine::UISystem& ui = screen.world.System<Engine::UISystem>();
    Engine::DrawAtlas atlas;
    Engine::UIQuadList quads;
    Engine::UIDrawer drawer;
    Engine::AtlasTexture texture;
    if (!drawer.Init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    atlas.Update(screen.world.FindAppState<Engine::Fonts>()->library.get(),
                 &screen.world.AppState<Engine::SpriteAtlas>());
    // Past the wait before the count, and for the settled case past the count too.
    screen.backend.RunSeconds(counting ? 0.6 : 3.0);

    double interfaceUs = 0, finishedUs = 0;
    auto frame = [&] {
      glViewport(0, 0, width, height);
      glClear(GL_COLOR_BUFFER_BIT);
      const Clock::time_point start = Clock::now();
      quads.Build(ui.DrawList(), atlas);
      drawer.Submit(quads, texture.Bind(atlas), width, height);
      const Clock::time_point submitted = Clock::now();
      glFinish();
      const Clock::time_point finished = Clock::now();
      interfaceUs += Microseconds(start, submitted);
      finishedUs += Microseconds(start, finished);
    };
    frame();  // the atlas's upload and the buffers' first growth
    interfaceUs = finishedUs = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // The count moves on a frame (50 frames stay inside its second); settled, nothing changes.
      screen.backend.Step();
      state.ResumeTiming();
      frame();
    }
    state.counters["interface_us"] = interfaceUs / double(state.iterations());
    state.counters["with_finish_us"] = finishedUs / double(state.iterations());
    state.counters["quads"] = quads.QuadCount();
  }
}
BENCHMARK(BM_PostGameInterface)
    ->ArgNames({"width", "height", "counting"})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 2340, 0})
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
