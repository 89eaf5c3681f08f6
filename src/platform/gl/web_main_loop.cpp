#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/decimal.h"
#include "platform/gl/gl_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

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

void RunFrame(void* backend) {
  auto* self = static_cast<GlBackend*>(backend);
  if (self->Frame()) return;
  self->Shutdown();
  emscripten_cancel_main_loop();
  running = nullptr;
  runningWorld = nullptr;
}

}  // namespace

void GlBackend::Run(std::shared_ptr<void> frameState) {
  runningState = std::move(frameState);
  running = this;
  runningWorld = &world;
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
