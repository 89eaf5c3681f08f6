/*
 * Checks that a camera shake moves only the drawn view, fades in and out, and leaves no trace once
 * over. MakeCamera puts a CameraShake beside a Camera; the tests start shakes through ShakeOf, run
 * frames, and compare DrawnPose with the camera's own position and Forward, which the shake leaves
 * alone. The parameterised suite at the end feeds in odd values that must move nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::Vec3;

class CameraShakeTest : public Testing::WorldTest {
 protected:
  Engine::Camera& MakeCamera(Vec3 at) {
    Engine::SceneObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetYaw(45);
    object.AddComponent<Engine::CameraShake>();
    return object.AddComponent<Engine::Camera>();
  }
  static Engine::CameraShake& ShakeOf(Engine::Camera& camera) {
    return *camera.Object().GetComponent<Engine::CameraShake>();
  }
  // In degrees, for vectors of any length but zero. Rounding can lift the cosine of two equal
  // directions just above 1, where acos gives NaN, hence the cap.
  static float Angle(Vec3 a, Vec3 b) {
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.Length() * b.Length());
    return std::acos(std::min(1.0f, cosine)) * 180 / 3.14159265f;
  }
};

// Up over the fade-in, down over the fade-out, smooth from frame to frame, and once it is over the
// drawn view is the camera's own to the bit, wherever the camera has gone meanwhile.
TEST_F(CameraShakeTest, AShakeRisesDiesAwayAndLeavesTheViewExactlyTheCamerasOwn) {
  Engine::Camera& camera = MakeCamera({0, 30, -30});
  Engine::Camera& twice = MakeCamera({0, 30, -30});
  ShakeOf(camera).ShakeOnce(0.5f, 3, 0.4f, 1.4f);
  ShakeOf(twice).ShakeOnce(1.0f, 3, 0.4f, 1.4f);
  ASSERT_EQ(ShakeOf(camera).ShakesStarted(), 1);

  float largestTurn = 0, largestStep = 0, lateTurn = 0;
  Vec3 previous = camera.DrawnPose().forward;
  // Fade-in and fade-out make 0.4 + 1.4 = 1.8 seconds. The small slack counts a clock that has
  // added up to a hair under 1.8 as there.
  while (world.Time() < 1.8 - 1e-6) {
    RunFrames(1);
    camera.GetTransform().SetPosition(camera.GetTransform().Position() + Vec3{0.1f, 0, 0.1f});
    const Engine::CameraPose drawn = camera.DrawnPose();
    const float turn = Angle(drawn.forward, camera.Forward());
    largestTurn = std::max(largestTurn, turn);
    largestStep = std::max(largestStep, Angle(drawn.forward, previous));
    // Past 1.6 less than 0.2 of the 1.4 seconds of fade-out is left, about a seventh, so the turn
    // should be below a fifth of its peak.
    if (world.Time() > 1.6) lateTurn = std::max(lateTurn, turn);
    previous = drawn.forward;
    // The same noise at double the magnitude: twice as far, the same way.
    const Vec3 moved = drawn.eye - camera.GetTransform().Position();
    // Each offset is taken from its own camera's position, so it does not matter that only the
    // first camera travels.
    const Vec3 movedTwice = twice.DrawnPose().eye - twice.GetTransform().Position();
    EXPECT_NEAR(movedTwice.x, 2 * moved.x, 1e-4f);
    EXPECT_NEAR(movedTwice.z, 2 * moved.z, 1e-4f);
  }
  EXPECT_GT(largestTurn, 0.3f) << "the view turned";
  EXPECT_LT(largestTurn, 3.0f) << "a magnitude of 0.5 turns it by a few degrees at most";
  EXPECT_LT(largestStep, largestTurn * 0.25f) << "it wanders from frame to frame, it does not jitter";
  EXPECT_LT(lateTurn, largestTurn * 0.2f) << "it has died down by the end";

  RunFrames(1);
  EXPECT_FALSE(ShakeOf(camera).IsShaking(world.Time()));
  for (int i = 0; i < 3; ++i) {
    camera.GetTransform().SetPosition(camera.GetTransform().Position() + Vec3{0.1f, 0, 0.1f});
    EXPECT_EQ(camera.DrawnPose().eye, camera.GetTransform().Position());
    EXPECT_EQ(camera.DrawnPose().forward, camera.Forward());
    RunFrames(1);
  }
}

// A run shakes the camera at every miss and nothing reads the shakes headless: they must not pile up.
TEST_F(CameraShakeTest, ShakesOverlapAndThoseOverAreDroppedWhenTheNextStarts) {
  Engine::CameraShake& shake = ShakeOf(MakeCamera({0, 30, -30}));
  shake.ShakeOnce(0.5f, 3, 0.4f, 1.4f);
  // 1 second into a shake of 1.8, so the next one overlaps it.
  RunSeconds(1);
  shake.ShakeOnce(0.5f, 3, 0.4f, 1.4f);
  EXPECT_EQ(shake.Shakes().size(), 2u) << "the first still runs";
  for (int i = 0; i < 10; ++i) {
    // 2 seconds outlast the 1.8 of the shake before, so each start finds it over and drops it.
    RunSeconds(2);
    shake.ShakeOnce(0.5f, 3, 0.4f, 1.4f);
  }
  EXPECT_EQ(shake.Shakes().size(), 1u);
  // 1 + 1 + 10 starts: dropping a shake does not lower this count.
  EXPECT_EQ(shake.ShakesStarted(), 12);
}

struct OddShake {
  const char* name;
  float magnitude, roughness, fadeIn, fadeOut;
  // Whether a warning is expected: a shake without size or length is quietly nothing, while NaN or
  // an endless fade is logged.
  bool warned;
};
// GoogleTest finds this by its argument's type and prints the name in place of the raw bytes.
void PrintTo(const OddShake& c, std::ostream* out) { *out << c.name; }

class OddShakeTest : public CameraShakeTest, public ::testing::WithParamInterface<OddShake> {};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinite = std::numeric_limits<float>::infinity();
const OddShake OddShakes[] = {
    {"NoMagnitude", 0, 3, 0.4f, 1.4f, false},
    {"NegativeMagnitude", -1, 3, 0.4f, 1.4f, false},
    {"NoTimeAtAll", 0.5f, 3, 0, 0, false},
    {"MagnitudeNotANumber", NaN, 3, 0.4f, 1.4f, true},
    {"EndlessFade", 0.5f, 3, 0.4f, Infinite, true},
};

TEST_P(OddShakeTest, MovesNothingAndBreaksNothing) {
  const OddShake& c = GetParam();
  Engine::Camera& camera = MakeCamera({0, 30, -30});
  ShakeOf(camera).ShakeOnce(c.magnitude, c.roughness, c.fadeIn, c.fadeOut);
  for (int i = 0; i < 30; ++i) {
    RunFrames(1);
    ASSERT_EQ(camera.DrawnPose().eye, camera.GetTransform().Position());
    ASSERT_EQ(camera.DrawnPose().forward, camera.Forward());
  }
  // One warning for the shake itself, however many frames are drawn after it.
  EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), c.warned ? 1u : 0u);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, OddShakeTest, ::testing::ValuesIn(OddShakes),
                         [](const ::testing::TestParamInfo<OddShake>& info) { return std::string(info.param.name); });

}  // namespace
