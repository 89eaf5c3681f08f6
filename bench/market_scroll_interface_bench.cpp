// The interface's share of a frame while a finger scrolls the market's column with every place in
// it, in the real game: the start screen's market control is pressed as a player presses it, then
// a finger drags the column up and down, one step a frame. frame_step_us is the game's headless
// frame with the drag (the scroll view following the finger, everything else the frame does);
// interface_us the layout of the moved column, the draw list and its quads, and the GL calls that
// submit them; with_finish_us adds the wait for Mesa's software renderer to rasterise them. At 60
// frames a second a frame has 16.7 ms. Run under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x2400x24" build/release/bench_market_scroll_interface_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "app/ui_finger.h"
#include "game/game_scene.h"
#include "interface_frame.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "quests/saving/quests_saver_loader.h"
#include "shipped_game.h"

namespace {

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
  const int width = int(state.range(0)), height = int(state.range(1));
  Engine::GlWindow window;
  if (!BenchInterface::OpenWindow(state, window, width, height)) return;
  OpenMarket market(width, height);
  if (!market.opened) {
    state.SkipWithError("the market did not open from the start screen");
    return;
  }
  BenchInterface::Frame frame;
  if (!frame.Init(state, market.world, width, height)) return;

  // A finger held on the column's middle, moving up and down a screen's height and a half over two
  // seconds: the column follows it through every place and past both ends.
  const float x = float(width) * 0.5f, middle = float(height) * 0.55f;
  market.backend.PressAt({x, middle});
  market.backend.Step();
  const Engine::SceneObject* column = market.world.FindObject("MarketContent");
  const auto* columnRect = column ? column->GetComponent<Engine::RectTransform>() : nullptr;
  float lowest = 1e9f, highest = -1e9f;
  double stepUs = 0;
  int step = 0;
  for (auto _ : state) {
    const float swing = std::sin(float(step++) * 3.14159265f / 60.0f) * float(height) * 0.75f;
    market.backend.MoveTo({x, middle + swing});
    const auto start = BenchInterface::Frame::Clock::now();
    market.backend.Step();
    stepUs += BenchInterface::Frame::Microseconds(start, BenchInterface::Frame::Clock::now());
    frame.Draw();
    if (columnRect) {
      lowest = std::min(lowest, columnRect->AnchoredPosition().y);
      highest = std::max(highest, columnRect->AnchoredPosition().y);
    }
  }
  frame.Report(state);
  state.counters["frame_step_us"] = stepUs / double(state.iterations());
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
