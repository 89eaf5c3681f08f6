#pragma once

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/scene/world.h"

namespace Testing {

inline constexpr float FrameTime = 1.0f / 60.0f;

// A fresh world per test, frames of a fixed length, and every log line captured.
class WorldTest : public ::testing::Test {
 protected:
  Engine::LogCapture log;
  Engine::World world;

  void RunFrames(int count, float dt = FrameTime) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }
  // Runs frames until at least `seconds` of frame time have passed.
  void RunSeconds(double seconds, float dt = FrameTime) {
    double end = world.Time() + seconds - 1e-9;
    while (world.Time() < end) world.Frame(dt);
  }
};

}  // namespace Testing
