// The windowed game as a player's machine runs it, the bot playing: a portrait 540x960 window
// under a virtual display with Mesa's software renderer. Run it as
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/release/bench_window_loop_bench
// Figures: the median time of a frame's update and drawing (waiting for the drawing to finish,
// but not for the swap or vsync), the drawing split into the game's own work of preparing it
// (draw_cpu: the lists of surfaces and billboards, sorted, in world space) and the time in GL calls
// until the picture is finished (draw_gl: the driver and the software rasteriser), the median
// buffer swap, the time from this process's start to its first drawn frame, and heap allocations
// per frame once a run is under way, split into update and drawing. The scenery beside the road
// is drawn as shipped; for its share, run it again on a copy of data/ whose scenery.json says
// "doSpawn": false, named by CORNERLINE_DATA_DIR.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/gl/gl_backend.h"
#include "platform/log.h"

namespace {

std::atomic<long> allocations{0};
// Taken while the program loads, before main: as close to the process's start as code gets.
const auto processStart = std::chrono::steady_clock::now();

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void WindowLoop(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1");
    return;
  }
  constexpr std::uint64_t SettledAfter = 120;  // frames: the run has started and the road is laid
  for (auto _ : state) {
    CommandLine line;
    line.botSigma = 0.15;
    line.seed = 3;
    line.exitAfter = 10;
    line.dataDir = "/tmp/cornerline-window-bench";

    std::vector<double> frame, update, draw, drawCpu, drawGl, swap;
    for (std::vector<double>* figures : {&frame, &update, &draw, &drawCpu, &drawGl, &swap}) figures->reserve(1 << 16);
    long updateAllocations = 0, drawAllocations = 0, counted = 0, mark = 0;
    double firstFrameMs = 0;
    WindowHooks hooks;
    hooks.timeWithFinish = true;
    hooks.beforeDraw = [&] {
      const long now = allocations.load();
      updateAllocations += now - mark;
      mark = now;
    };
    hooks.afterFrame = [&](const Engine::GlBackend& backend) {
      const long now = allocations.load();
      drawAllocations += now - mark;
      mark = now;
      if (backend.FramesDrawn() == 1) {
        firstFrameMs = std::chrono::duration<double, std::milli>(backend.FirstFrameDrawnAt() - processStart).count();
      }
      if (backend.FramesDrawn() <= SettledAfter) {
        updateAllocations = drawAllocations = 0;
        return;
      }
      ++counted;
      update.push_back(backend.LastUpdateSeconds() * 1e3);
      draw.push_back(backend.LastDrawSeconds() * 1e3);
      drawCpu.push_back(backend.LastPrepareSeconds() * 1e3);
      drawGl.push_back(backend.LastSubmitSeconds() * 1e3);
      swap.push_back(backend.LastSwapSeconds() * 1e3);
      frame.push_back((backend.LastUpdateSeconds() + backend.LastDrawSeconds()) * 1e3);
    };
    Engine::LogCapture quiet;
    if (RunGame(line, hooks) != 0) {
      state.SkipWithError("the windowed game did not run");
      return;
    }
    state.counters["frames"] = double(counted);
    state.counters["median_frame_ms"] = Median(frame);
    state.counters["median_update_ms"] = Median(update);
    state.counters["median_draw_ms"] = Median(draw);
    state.counters["median_draw_cpu_ms"] = Median(drawCpu);
    state.counters["median_draw_gl_ms"] = Median(drawGl);
    state.counters["median_swap_ms"] = Median(swap);
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["update_allocs_per_frame"] = counted ? double(updateAllocations) / double(counted) : 0;
    state.counters["draw_allocs_per_frame"] = counted ? double(drawAllocations) / double(counted) : 0;
  }
}
BENCHMARK(WindowLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Every heap allocation of the process is counted. GCC takes the replaced operators for a
// mismatched pair once it inlines them; they are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
