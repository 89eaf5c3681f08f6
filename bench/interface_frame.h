// What the interface benchmarks that draw in a real window share: the window opened under a
// virtual display, and one frame of the interface drawn as the window draws it (the draw list made
// into quads over the atlas and submitted in one call), timed for the CPU's share and, apart, with
// the wait for the renderer.
#pragma once

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/gl/atlas_texture.h"
#include "platform/gl/draw_atlas.h"
#include "platform/gl/gl_window.h"
#include "platform/gl/ui_drawer.h"
#include "platform/gl/ui_quad_list.h"
#include "platform/scene/world.h"
#include "platform/text/fonts.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_system.h"

namespace BenchInterface {

// A window of the benchmark's size, or the benchmark skipped with the reason.
inline bool OpenWindow(benchmark::State& state, Engine::GlWindow& window, int width, int height) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1");
    return false;
  }
  std::string error;
  if (window.Open({.width = width, .height = height, .vsync = false}, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

class Frame {
 public:
  using Clock = std::chrono::steady_clock;

  // In the window's context, over the game's fonts and shapes; false (and the benchmark skipped)
  // when the drawer cannot start. The first frame, which uploads the atlas and grows the buffers,
  // is drawn here, outside any figure.
  bool Init(benchmark::State& state, Engine::World& world, int width_, int height_) {
    width = width_;
    height = height_;
    std::string error;
    if (!drawer.Init(error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    ui = &world.System<Engine::UISystem>();
    atlas.Update(world.FindAppState<Engine::Fonts>()->library.get(), &world.AppState<Engine::SpriteAtlas>());
    Draw();
    interfaceUs = withFinishUs = 0;
    frames = 0;
    return true;
  }

  void Draw() {
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    const Clock::time_point start = Clock::now();
    quads.Build(ui->DrawList(), atlas);
    drawer.Submit(quads, texture.Bind(atlas), width, height);
    const Clock::time_point submitted = Clock::now();
    glFinish();
    interfaceUs += Microseconds(start, submitted);
    withFinishUs += Microseconds(start, Clock::now());
    ++frames;
  }

  // interface_us: the quads and the GL calls; with_finish_us: and the renderer's work; quads.
  void Report(benchmark::State& state) const {
    const double count = frames > 0 ? double(frames) : 1;
    state.counters["interface_us"] = interfaceUs / count;
    state.counters["with_finish_us"] = withFinishUs / count;
    state.counters["quads"] = double(quads.QuadCount());
  }

  static double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
  }

 private:
  Engine::UISystem* ui = nullptr;
  int width = 0, height = 0;
  Engine::DrawAtlas atlas;
  Engine::UIQuadList quads;
  Engine::UIDrawer drawer;
  Engine::AtlasTexture texture;
  double interfaceUs = 0, withFinishUs = 0;
  std::size_t frames = 0;
};

}  // namespace BenchInterface
