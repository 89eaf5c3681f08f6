#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/function.h"
#include "platform/gl/fixed_step.h"
#include "platform/gl/gl_window.h"
#include "platform/math/vec2.h"

namespace Engine {

class World;
class SceneDrawer;

struct GlOptions {
  WindowOptions window;
  // The most simulation steps one frame runs to catch up with the clock (see FixedStep).
  int maxStepsPerFrame = FixedStep::DefaultMaxSteps;
  // Seconds of real time after which the loop ends by itself; 0 or less runs until closed.
  double exitAfterSeconds = 0;
  // Frames after which the loop ends by itself; -1 runs until closed.
  std::int64_t maxFrames = -1;
  // With maxFrames, how many of the last frames are drawn; -1 draws every one. The frames before
  // play unseen, as headless ones do: a picture late in a long session costs its last frames only.
  std::int64_t drawnFrames = -1;
  // When above 0, every frame runs one step of this length, whatever the clock says: with a seed
  // and a bot, a window then plays the same frames every time, for repeatable screenshots.
  float fixedFrameTime = 0;
  // A PNG of the last frame, written as the loop ends; empty for none.
  std::string screenshotPath;
  // Waits for the GPU before a frame's time is taken, so a frame's figure holds its drawing too.
  bool timeWithFinish = false;
};

// Runs the world in a window: the real clock, the player's taps, the picture. The platform calls
// Frame (a desktop loop here, the browser's animation frames on the web), and the game has no
// loop of its own. The world moves in fixed steps of its target frame rate, as headless: a frame
// runs as many as the clock says are due (one at 60 Hz, every other frame none at 120 Hz, two
// after a late frame), then draws.
class GlBackend {
 public:
  using Clock = std::chrono::steady_clock;

  GlBackend(World& world, GlOptions options);
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Opens the window; on failure sets error and returns false.
  bool Open(std::string& error);
  // One frame: events, input, the world's steps, the picture. False once the loop should end.
  bool Frame();
  // Calls Frame until it returns false, then Shutdown. On the web the browser calls the frames
  // from its animation frames and this never returns: main's stack is gone by the first frame,
  // so frameState holds everything the frames use (this backend too), kept for the page's life.
  void Run(std::shared_ptr<void> frameState = nullptr);
  // The app went to the background (the page was hidden): the focus-lost notice, once; Resume
  // when it is back. The web's main loop calls them; frames do not run in between.
  void Suspend();
  void Resume();
  // Tells the game it is going (it saves), and writes the screenshot. Runs once.
  void Shutdown();

  // Asked before every step whether the pointer goes down in it, besides the player's own taps.
  void SetTapSource(Engine::Function<bool(World&)> source) { tapSource = std::move(source); }
  // The same for a player who aims: asked before every step what a finger does in it, if anything
  // (screen pixels, origin top-left): a tap on a control, or the frames of a drag. A tap joins the
  // person's own pointer; a press, a move or a release plays only while that pointer is idle.
  void SetPointerSource(Engine::Function<std::optional<PointerFrame>(World&)> source) { pointerSource = std::move(source); }
  // Asked before every step whether the person's own pointer is left out of it: a replay plays
  // its run without a stray touch turning the runner.
  void SetPersonIgnored(Engine::Function<bool()> ignored) { personIgnored = std::move(ignored); }
  // Heard after every frame, for figures.
  void SetAfterFrame(Engine::Function<void(const GlBackend&)> hook) { afterFrame = std::move(hook); }
  // Heard between a frame's update and its drawing, for figures of each.
  void SetBeforeDraw(Engine::Function<void()> hook) { beforeDraw = std::move(hook); }

  std::uint64_t FramesDrawn() const { return framesDrawn; }
  // Seconds the last frame spent on its steps and on its drawing (before the buffer swap). The
  // drawing is the game's own work of preparing what to draw, then the time in GL calls: the
  // driver's work, and with timeWithFinish the rendering it waited for.
  double LastUpdateSeconds() const { return lastUpdateSeconds; }
  double LastDrawSeconds() const { return lastPrepareSeconds + lastSubmitSeconds; }
  double LastPrepareSeconds() const { return lastPrepareSeconds; }
  double LastSubmitSeconds() const { return lastSubmitSeconds; }
  // Seconds in the buffer swap, where a driver may finish the frame and wait for the screen.
  double LastSwapSeconds() const { return lastSwapSeconds; }
  Clock::time_point FirstFrameDrawnAt() const { return firstFrameDrawnAt; }
  bool ScreenshotFailed() const { return screenshotFailed; }

 private:
  void OpenSound();
  // One step of the world with the frame's pointer; the steps after a frame's first see only
  // what is still held, so a tap is neither lost nor doubled.
  void Step(PointerFrame pointer, int width, int height, float dt);
  void DrawPicture();

  World& world;
  GlOptions options;
  GlWindow window;
  std::unique_ptr<SceneDrawer> drawer;
  FixedStep fixedStep;
  Engine::Function<bool(World&)> tapSource;
  Engine::Function<std::optional<PointerFrame>(World&)> pointerSource;
  Engine::Function<bool()> personIgnored;
  Engine::Function<void(const GlBackend&)> afterFrame;
  Engine::Function<void()> beforeDraw;
  Clock::time_point openedAt{}, lastFrameAt{}, firstFrameDrawnAt{};
  bool hadFrame = false;
  bool suspended = false;
  bool shutDown = false;
  bool screenshotFailed = false;
  bool soundOpened = false;
  std::uint64_t framesDrawn = 0;
  std::uint64_t framesPlayed = 0;
  double lastUpdateSeconds = 0, lastPrepareSeconds = 0, lastSubmitSeconds = 0, lastSwapSeconds = 0;
};

}  // namespace Engine
