/*
 * Checks how a measured gap in seconds becomes the time told for a frame: one within the limit
 * passes unchanged, a longer one is cut to the limit, and a negative or NaN one becomes zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/gl/gl_backend.h"

namespace {

using Engine::GlBackend;

TEST(FrameTimeTest, AStallIsToldAsOneShortFrameSoTheRunnerNeverSkipsACorner) {
  EXPECT_FLOAT_EQ(GlBackend::ClampedFrameTime(1.0 / 60, 1.0 / 30), 1.0f / 60);
  EXPECT_FLOAT_EQ(GlBackend::ClampedFrameTime(2.5, 1.0 / 30), 1.0f / 30);
  // A clock that steps back or a nonsense figure moves nothing.
  EXPECT_FLOAT_EQ(GlBackend::ClampedFrameTime(-0.2, 1.0 / 30), 0);
  EXPECT_FLOAT_EQ(GlBackend::ClampedFrameTime(std::numeric_limits<double>::quiet_NaN(), 1.0 / 30), 0);
  EXPECT_FLOAT_EQ(GlBackend::ClampedFrameTime(5, -1), 1.0f / 30) << "a bad limit falls back to 1/30 s";
}

}  // namespace
