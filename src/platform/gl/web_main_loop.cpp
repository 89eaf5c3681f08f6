#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/decimal.h"
#include "platform/gl/gl_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

// The frames, one on each of the browser's animation frames, between the page's own hooks
// (Module.preMainLoop and postMainLoop, which time them); Module.pauseMainLoop and resumeMainLoop
// stop and restart them, for the page's visibility and its tests. Our own loop rather than
// emscripten's, whose runtime (fullscreen, pointer lock, the preloading of pictures and sounds)
// would come along in the download. A loop paused and resumed within one frame runs on once.
EM_JS(void, cornerline_frames_start, (), {
  let generation = 0;
  const frame = (mine) => {
    if (ABORT || mine !== generation) return;
    if (Module.preMainLoop) Module.preMainLoop();
    try {
      Module._cornerline_run_frame();
    } catch (error) {
      // What exit() and an unwound stack throw ends the frame, not the page.
      if (error !== "unwind" && !(error instanceof ExitStatus)) throw error;
    }
    if (Module.postMainLoop) Module.postMainLoop();
    if (mine === generation) requestAnimationFrame(() => frame(mine));
  };
  Module.pauseMainLoop = () => { generation++; };
  Module.resumeMainLoop = () => {
    const mine = ++generation;
    requestAnimationFrame(() => frame(mine));
  };
  Module.resumeMainLoop();
});

EM_JS(void, cornerline_frames_pause, (), { Module.pauseMainLoop(); });
EM_JS(void, cornerline_frames_resume, (), { Module.resumeMainLoop(); });

namespace Engine {

namespace {

// The page runs one game. What its frames use is held here, off main's stack, which the main loop
// unwinds as it hands the frames to the browser.
std::shared_ptr<void> runningState;
GlBackend* running = nullptr;
World* runningWorld = nullptr;
// What the last status call returned, kept until the next one so the page can read it.
std::string statusText;

void CollectNamed(const SceneObject& object, std::string_view name, std::vector<Vec3>& positions) {
  if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
  if (object.Name() == name) positions.push_back(object.GetTransform().Position());
  for (const SceneObject* child : object.Children()) CollectNamed(*child, name, positions);
}

}  // namespace

void GlBackend::Run(std::shared_ptr<void> frameState) {
  runningState = std::move(frameState);
  running = this;
  runningWorld = &world;
  cornerline_frames_start();
  // Nothing after this runs: main's stack is unwound, as an endless loop would never return.
  emscripten_unwind_to_js_event_loop();
}

}  // namespace Engine

// A frame, called by the loop above; once the game is over the frames stop. The page's
// visibility, heard by the page's runtime (page_runtime.js): a hidden page is an app gone to the
// background, and its frames stop until it is shown again.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cornerline_run_frame() {
  Engine::GlBackend* backend = Engine::running;
  if (!backend || backend->Frame()) return;
  backend->Shutdown();
  cornerline_frames_pause();
  Engine::running = nullptr;
  Engine::runningWorld = nullptr;
}

EMSCRIPTEN_KEEPALIVE void cornerline_page_hidden() {
  if (!Engine::running) return;
  Engine::running->Suspend();
  cornerline_frames_pause();
}

EMSCRIPTEN_KEEPALIVE void cornerline_page_shown() {
  if (!Engine::running) return;
  Engine::running->Resume();
  cornerline_frames_resume();
}

// What the game shows and where its things are, for the page's tests (Module.cornerlineStatus in
// page_runtime.js): JSON, valid until the next call; null when no game runs.
EMSCRIPTEN_KEEPALIVE const char* cornerline_interface_json() {
  if (!Engine::runningWorld) return nullptr;
  Engine::statusText = Engine::runningWorld->System<Engine::UISystem>().DumpJson();
  return Engine::statusText.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* cornerline_positions_json(const char* name) {
  if (!Engine::runningWorld || !name) return nullptr;
  std::vector<Engine::Vec3> positions;
  for (const Engine::SceneObject* root : Engine::runningWorld->RootObjects()) Engine::CollectNamed(*root, name, positions);
  std::string& text = Engine::statusText;
  text = "[";
  for (const Engine::Vec3& at : positions) {
    // Nine digits tell every float apart.
    if (text.size() > 1) text += ',';
    text += "[" + Engine::Decimal::FormatGeneral(at.x, 9) + "," + Engine::Decimal::FormatGeneral(at.y, 9) + "," +
            Engine::Decimal::FormatGeneral(at.z, 9) + "]";
  }
  text += ']';
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double cornerline_frames_run() {
  return Engine::running ? static_cast<double>(Engine::running->FramesDrawn()) : 0;
}

}
