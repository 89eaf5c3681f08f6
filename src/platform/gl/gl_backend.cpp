#include "platform/gl/gl_backend.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/audio/audio_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/gl/web_audio_output.h"
#else
#include "platform/gl/openal_output.h"
#endif
#include "platform/gl/scene_drawer.h"
#include "platform/gl/system_clipboard.h"
#include "platform/gl/screenshot.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace Engine {

namespace {

double Seconds(GlBackend::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

GlBackend::GlBackend(World& world_, GlOptions options_)
    : world(world_), options(std::move(options_)), fixedStep(options.maxStepsPerFrame) {}

// The drawer's GL objects go while the window's context is still there.
GlBackend::~GlBackend() { drawer.reset(); }

bool GlBackend::Open(std::string& error) {
  if (!window.Open(options.window, error)) return false;
  drawer = std::make_unique<SceneDrawer>();
  if (!drawer->Init(error)) return false;
  world.AppState<ClipboardSlot>().Install<SystemClipboard>();
  openedAt = Clock::now();
  return true;
}

// After the first frame: in a browser, making the audio context is one of the dearest steps
// before the first picture, and nothing is heard before the player's first touch anyway. What
// started meanwhile (the music) is taken over by the output as it is installed. A machine
// without sound still plays the game, only silently.
void GlBackend::OpenSound() {
  soundOpened = true;
  std::string audioError;
#ifdef __EMSCRIPTEN__
  using SoundOutput = WebAudioOutput;
#else
  using SoundOutput = OpenAlOutput;
#endif
  if (std::unique_ptr<SoundOutput> audio = SoundOutput::Open(audioError))
    world.System<AudioSystem>().Install(std::move(audio));
  else
    Log::Warning("No sound: " + audioError + "; the game plays on silently");
}

bool GlBackend::Frame() {
  if (!drawer || shutDown) return false;
  window.PollEvents();
  if (window.CloseRequested()) return false;
  // Asked with the events: on X11 it is a round trip to the server, the platform's time rather
  // than the drawing's.
  int width = 0, height = 0;
  window.FramebufferSize(width, height);
  const Clock::time_point now = Clock::now();
  if (options.exitAfterSeconds > 0 && Seconds(now - openedAt) >= options.exitAfterSeconds) return false;
  if (options.maxFrames >= 0 && framesPlayed >= static_cast<std::uint64_t>(options.maxFrames)) return false;
  if (window.TakeFocusLost()) world.NotifyFocusLost();
  if (framesPlayed > 0 && !soundOpened) OpenSound();

  // The first frame has no gap before it; it is given one step.
  const double step = 1.0 / std::max(world.TargetFrameRate(), 1);
  int steps = 1;
  float dt = options.fixedFrameTime;
  if (!(dt > 0)) {
    dt = static_cast<float>(step);
    if (hadFrame) steps = fixedStep.Advance(Seconds(now - lastFrameAt), step);
  }
  lastFrameAt = now;
  hadFrame = true;
  if (options.maxFrames >= 0) {
    const std::uint64_t left = static_cast<std::uint64_t>(options.maxFrames) - framesPlayed;
    if (static_cast<std::uint64_t>(steps) > left) steps = static_cast<int>(left);
  }

  // A frame that runs no step leaves the pointer's presses with the window for the next one.
  if (steps > 0) {
    PointerFrame pointer = window.TakePointer();
    for (int i = 0; i < steps; ++i) {
      Step(pointer, width, height, dt);
      pointer = {.held = pointer.held, .position = pointer.position};
    }
  }
  const Clock::time_point updated = Clock::now();
  if (options.maxFrames >= 0 && options.drawnFrames >= 0 &&
      framesPlayed + static_cast<std::uint64_t>(options.drawnFrames) <= static_cast<std::uint64_t>(options.maxFrames))
    return true;

  if (beforeDraw) beforeDraw();
  drawer->Prepare(world, width, height);
  const Clock::time_point prepared = Clock::now();
  drawer->Submit();
  if (options.timeWithFinish) glFinish();
  const Clock::time_point drawn = Clock::now();
  if (framesDrawn++ == 0) firstFrameDrawnAt = drawn;
  window.SwapBuffers();
  const Clock::time_point swapped = Clock::now();
  lastUpdateSeconds = Seconds(updated - now);
  lastPrepareSeconds = Seconds(prepared - updated);
  lastSubmitSeconds = Seconds(drawn - prepared);
  lastSwapSeconds = Seconds(swapped - drawn);
  if (afterFrame) afterFrame(*this);
  return true;
}

void GlBackend::Step(PointerFrame pointer, int width, int height, float dt) {
  const SafeInsets safe = window.SafeArea();
  world.System<UISystem>().SetScreen({.width = width, .height = height, .safeLeft = safe.left, .safeTop = safe.top,
                                      .safeRight = safe.right, .safeBottom = safe.bottom});
  if (personIgnored && personIgnored()) pointer = {.position = pointer.position};
  if (tapSource && tapSource(world))
    pointer = WithTap(pointer, {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f});
  if (pointerSource)
    if (const std::optional<PointerFrame> scripted = pointerSource(world)) {
      const bool personIdle = !pointer.wentDown && !pointer.held && !pointer.wentUp;
      const bool tap = scripted->wentDown && scripted->wentUp;
      if (personIdle)
        pointer = *scripted;
      else if (tap)
        pointer = WithTap(pointer, scripted->position);
    }
  world.GetInput().BeginFrame(pointer);
  world.Frame(dt);
  ++framesPlayed;
}

void GlBackend::DrawPicture() {
  int width = 0, height = 0;
  window.FramebufferSize(width, height);
  drawer->Draw(world, width, height);
}

// The game saves as it would when the app goes to the background; the clock starts afresh on
// return, so the time away is not played as one long frame.
void GlBackend::Suspend() {
  if (suspended) return;
  suspended = true;
  world.System<AudioSystem>().SetPaused(true);
  world.NotifyFocusLost();
}

void GlBackend::Resume() {
  if (suspended) world.System<AudioSystem>().SetPaused(false);
  suspended = false;
  hadFrame = false;
  fixedStep.Reset();
  window.ForgetPointer();
}


void GlBackend::Shutdown() {
  if (shutDown) return;
  shutDown = true;
  world.NotifyFocusLost();
  if (!options.screenshotPath.empty() && drawer) {
    // The last frame's buffer has been handed to the screen; draw the same picture again to read.
    DrawPicture();
    int width = 0, height = 0;
    window.FramebufferSize(width, height);
    std::string error;
    if (!SaveFramebufferPng(options.screenshotPath, width, height, error)) {
      screenshotFailed = true;
      Log::Error("Cannot save the screenshot: " + error);
    }
  }
}

}  // namespace Engine
