// The interface's share of a frame while a finger scrolls the market's column with every place in
// it, in the real game: the start screen's market control is pressed as a player presses it, then
// a finger drags the column up and down, one step a frame. frame_step_us is the game's headless
// frame with the drag (the scroll view following the finger, everything else the frame does);
// interface_us the layout of the moved column, the draw list and its quads, and the GL calls that
// submit them; with_finish_us adds the wait for Mesa's software renderer to rasterise them. At 60
// frames a second a frame has 16.7 ms. Run under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x2400x24" build/release/bench_market_scroll_interface_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ui_finger.h"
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
#include "platform/text/fonts.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_system.h"
#include "quests/saving/quests_saver_loader.h"
#include "shipped_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// The game, headless, with the market open over the start screen.
struct OpenMarket {
  OpenMarket(int width, int height)
      : backend(world, Engine::HeadlessBackend::DefaultFrameTime, {.width = width, .height = height}) {
    Engine::Random::Seed(2);
    world.EmplaceAppState<Engine::SettingsStore>("");
    world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>("");
    PrepareGame(world, ShippedData());
    world.LoadScene(Game::GameSceneName);
    backend.RunFrames(2);
    const UiFinger::Aim market = UiFinger::AimAt(world, "StartPopup/MarketButton");
    if (!market.at) return;
    backend.TapAt(*market.at);
    backend.RunFrames(30);
    opened = UiFinger::AimAt(world, "MarketPopup/Header/CloseButton").at.has_value();
  }

  Engine::LogCapture quiet;
  Engine::World world;
  Engine::HeadlessBackend backend;
  bool opened = false;
};

void BM_MarketScrollInterface(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1");
    return;
  }
  const int width = int(state.range(0)), height = int(state.range(1));
  Engine::GlWindow window;
  std::string error;
  if (!window.Open({.width = width, .height = height, .vsync = false}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  OpenMarket market(width, height);
  if (!market.opened) {
    state.SkipWithError("the market did not open from the start screen");
    return;
  }
  Engine::UISystem& ui = market.world.System<Engine::UISystem>();
  Engine::DrawAtlas atlas;
  Engine::UIQuadList quads;
  Engine::UIDrawer drawer;
  Engine::AtlasTexture texture;
  if (!drawer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  atlas.Update(market.world.FindAppState<Engine::Fonts>()->library.get(), &market.world.AppState<Engine::SpriteAtlas>());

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
  double stepUs = 0;

  // A finger held on the column's middle, moving up and down a screen's height and a half over two
  // seconds: the column follows it through every place and past both ends.
  const float x = float(width) * 0.5f, middle = float(height) * 0.55f;
  market.backend.PressAt({x, middle});
  market.backend.Step();
  const Engine::SceneObject* column = market.world.FindObject("MarketContent");
  const auto* columnRect = column ? column->GetComponent<Engine::RectTransform>() : nullptr;
  float lowest = 1e9f, highest = -1e9f;
  int step = 0;
  for (auto _ : state) {
    const float swing = std::sin(float(step++) * 3.14159265f / 60.0f) * float(height) * 0.75f;
    market.backend.MoveTo({x, middle + swing});
    const Clock::time_point start = Clock::now();
    market.backend.Step();
    stepUs += Microseconds(start, Clock::now());
    frame();
    if (columnRect) {
      lowest = std::min(lowest, columnRect->AnchoredPosition().y);
      highest = std::max(highest, columnRect->AnchoredPosition().y);
    }
  }
  state.counters["frame_step_us"] = stepUs / double(state.iterations());
  state.counters["interface_us"] = interfaceUs / double(state.iterations());
  state.counters["with_finish_us"] = finishedUs / double(state.iterations());
  state.counters["quads"] = quads.QuadCount();
  // How far the column travelled, in canvas units: the drag really scrolled it.
  state.counters["scrolled"] = highest > lowest ? highest - lowest : 0;
}
BENCHMARK(BM_MarketScrollInterface)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 2340})
    ->Iterations(240)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
