#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "platform/scene/world.h"

namespace Engine {

// Runs the world without a window: a fixed frame time, taps from a script, nothing drawn.
// Tests, the bot and the benchmarks drive the game through it.
class HeadlessBackend {
 public:
  static constexpr float DefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessBackend(World& world, float frameTime = DefaultFrameTime);

  float FrameTime() const { return frameTime; }

  // The primary pointer goes down in the given frame (counted as World::FrameCount() will read
  // during it), or in the next frame to run.
  void TapInFrame(std::uint64_t frame) { scriptedTaps.insert(frame); }
  void TapNextFrame() { TapInFrame(world.FrameCount() + 1); }
  // Asked before every frame whether the pointer goes down in it; for players written in code.
  void SetTapSource(std::function<bool(World&)> source) { tapSource = std::move(source); }

  void Step();
  void RunFrames(int count);
  // Runs frames until `seconds` of frame time have passed.
  void RunSeconds(double seconds);

  // What a platform does before the app goes away: tell the game it lost focus, so it saves.
  void Shutdown() { world.NotifyFocusLost(); }

 private:
  World& world;
  float frameTime;
  std::set<std::uint64_t> scriptedTaps;
  std::function<bool(World&)> tapSource;
};

}  // namespace Engine
