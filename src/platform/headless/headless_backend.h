#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "platform/function.h"
#include "platform/headless/kept_clipboard.h"
#include "platform/headless/sound_recorder.h"
#include "platform/input.h"
#include "platform/math/vec2.h"
#include "platform/scene/world.h"
#include "platform/ui/screen_info.h"

namespace Engine {

// Runs the world without a window: a fixed frame time, taps from a script, nothing drawn.
// Tests, the bot and the benchmarks drive the game through it. The interface is laid out on a
// phone-sized screen, so taps at controls' screen rects land where a player's would.
class HeadlessBackend {
 public:
  static constexpr float DefaultFrameTime = 1.0f / 60.0f;
  static constexpr ScreenInfo DefaultScreen{1080, 1920};

  explicit HeadlessBackend(World& world, float frameTime = DefaultFrameTime, ScreenInfo screen = DefaultScreen);

  float FrameTime() const { return frameTime; }
  void SetScreen(const ScreenInfo& screen);
  Vec2 ScreenCentre() const;

  // The primary pointer taps the screen's centre in the given frame (counted as
  // World::FrameCount() will read during it), or in the next frame to run.
  void TapInFrame(std::uint64_t frame) { scriptedTaps.insert(frame); }
  void TapNextFrame() { TapInFrame(world.FrameCount() + 1); }
  // Asked before every frame whether the pointer taps the centre in it; for players written in code.
  void SetTapSource(Engine::Function<bool(World&)> source) { tapSource = std::move(source); }
  // The same for a player who aims: asked before every frame where the pointer taps in it, if
  // anywhere (screen pixels, origin top-left), as a finger pressing a control would.
  void SetTapAtSource(Engine::Function<std::optional<Vec2>(World&)> source) { tapAtSource = std::move(source); }
  // For a player who also drags: asked before every frame what the pointer does in it, if
  // anything; a frame it gives replaces the scripted pointer's.
  void SetPointerSource(Engine::Function<std::optional<PointerFrame>(World&)> source) {
    pointerSource = std::move(source);
  }
  // The pointer goes down and up at a screen pixel in the next frame.
  void TapAt(Vec2 screenPixel);
  // The pointer goes down at a point in the next frame and stays held until released.
  void PressAt(Vec2 screenPixel);
  // The held pointer comes up at a point in the next frame.
  void ReleaseAt(Vec2 screenPixel);
  // The pointer is at a point in the next frame: a drag while it is held.
  void MoveTo(Vec2 screenPixel) { nextPointer.position = screenPixel; }

  void Step();
  void RunFrames(int count);
  // Runs frames until `seconds` of frame time have passed.
  void RunSeconds(double seconds);

  // Every sound started since the backend was made, and the ones still playing then. The backend
  // installs the recording as the world's sound output when it is made.
  const SoundRecorder& Sounds() const { return sounds; }
  SoundRecorder& Sounds() { return sounds; }

  // What the game copied; the backend installs it as the world's clipboard when it is made.
  KeptClipboard& Clipboard() { return clipboard; }

  // What a platform does before the app goes away: tell the game it lost focus, so it saves.
  void Shutdown() { world.NotifyFocusLost(); }

 private:
  World& world;
  SoundRecorder& sounds;
  KeptClipboard& clipboard;
  float frameTime;
  ScreenInfo screen;
  std::set<std::uint64_t> scriptedTaps;
  Engine::Function<bool(World&)> tapSource;
  Engine::Function<std::optional<Vec2>(World&)> tapAtSource;
  Engine::Function<std::optional<PointerFrame>(World&)> pointerSource;
  PointerFrame nextPointer;  // what the scripted pointer does in the next frame
  bool held = false;
};

}  // namespace Engine
