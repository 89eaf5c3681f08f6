#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/view_math.h"

namespace {

using Engine::Vec3;
using Engine::ViewProjection;

TEST(ViewMathTest, WhatTheCameraLooksAtIsInTheMiddleAndTheWorldIsNotMirrored) {
  const Vec3 eye{0, 10, -20};
  const Vec3 lookAt{0, 0, 0};
  const auto m = ViewProjection(eye, lookAt - eye, 40, 9.0f / 16.0f, 0.5f, 200);
  const Vec3 middle = m.ProjectPoint(lookAt);
  EXPECT_NEAR(middle.x, 0, 1e-5);
  EXPECT_NEAR(middle.y, 0, 1e-5);
  // Looking along +z with y up in a left-handed world, +x is on the right and +y above.
  EXPECT_GT(m.ProjectPoint({1, 0, 0}).x, 0.01f);
  EXPECT_GT(m.ProjectPoint({0, 1, 0}).y, 0.01f);
  // Nearer is smaller depth.
  EXPECT_LT(m.ProjectPoint({0, 0, -5}).z, m.ProjectPoint({0, 0, 5}).z);
  // A point behind the far plane is past the depth range.
  EXPECT_GT(m.ProjectPoint(eye + (lookAt - eye) * 20).z, 1.0f);
}

TEST(ViewMathTest, SettingsThatMakeNoPictureStillGiveAFinitePicture) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec3 cases[][2] = {{{0, 10, 0}, {0, -1, 0}}, {{1, 2, 3}, {0, 0, 0}}, {{0, 0, 0}, {nan, 0, 1}}};
  for (const auto& c : cases) {
    const auto m = ViewProjection(c[0], c[1], nan, 0, -1, nan);
    for (float value : m.m) EXPECT_TRUE(std::isfinite(value));
  }
}

}  // namespace
