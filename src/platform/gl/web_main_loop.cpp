#include <emscripten.h>

#include "platform/gl/gl_backend.h"

namespace Engine {

namespace {

// The page runs one game. What its frames use is held here, off main's stack, which the main loop
// unwinds as it hands the frames to the browser.
std::shared_ptr<void> runningState;
GlBackend* running = nullptr;

void RunFrame(void* backend) {
  auto* self = static_cast<GlBackend*>(backend);
  if (self->Frame()) return;
  self->Shutdown();
  emscripten_cancel_main_loop();
  running = nullptr;
}

}  // namespace

void GlBackend::Run(std::shared_ptr<void> frameState) {
  runningState = std::move(frameState);
  running = this;
  // 0 frames per second: the browser's animation frames, at the screen's rate.
  emscripten_set_main_loop_arg(RunFrame, this, 0, 1);
}

}  // namespace Engine

// The page's visibility, heard by the page's runtime (page_runtime.js): a hidden page is an app
// gone to the background, and its frames stop until it is shown again.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cornerline_page_hidden() {
  if (!Engine::running) return;
  Engine::running->Suspend();
  emscripten_pause_main_loop();
}

EMSCRIPTEN_KEEPALIVE void cornerline_page_shown() {
  if (!Engine::running) return;
  Engine::running->Resume();
  emscripten_resume_main_loop();
}

}
