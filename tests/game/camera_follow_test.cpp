#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/camera_follow.h"
#include "core/scenarios/player_scene_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/view_math.h"

namespace {

constexpr float PortraitAspect = 9.0f / 16.0f;

class CameraFollowTest : public Testing::PlayerSceneTest {
 protected:
  Engine::Camera& Camera() { return *world.System<Engine::RenderList>().MainCamera(); }
  Engine::Vec3 Eye() { return Camera().GetTransform().Position(); }
  // Where a point shows on a portrait phone's screen, from -1 to 1 each way, bottom left first.
  Engine::Vec3 OnScreen(Engine::Vec3 point) {
    return Engine::ViewProjection(Camera(), PortraitAspect).ProjectPoint(point);
  }
};

TEST_F(CameraFollowTest, FollowsThroughTurnsWithoutJerks) {
  UseEvenRoad();
  StartRun();
  PlayPerfectly();
  std::vector<Engine::Vec3> eye, runner;
  int turnsSeen = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    backend.Step();
    eye.push_back(Eye());
    runner.push_back(RunnerPosition());
  }
  ASSERT_FALSE(Runner().IsDead()) << "a flawless run";
  // Per-frame change of velocity: the runner's flips at every turn, the view's must stay gentle.
  float runnerJerk = 0, eyeJerk = 0;
  for (std::size_t i = 2; i < eye.size(); ++i) {
    const float r = ((runner[i] - runner[i - 1]) - (runner[i - 1] - runner[i - 2])).Length();
    if (r > 0.05f) ++turnsSeen;
    runnerJerk = std::max(runnerJerk, r);
    // The first frames of the run start from standing still; what matters is the running.
    if (i > 60) eyeJerk = std::max(eyeJerk, ((eye[i] - eye[i - 1]) - (eye[i - 1] - eye[i - 2])).Length());
  }
  ASSERT_GE(turnsSeen, 3) << "the run went through corners";
  EXPECT_LT(eyeJerk, runnerJerk * 0.1f) << "the view turns far more softly than the runner";
}

TEST_F(CameraFollowTest, KeepsTheRunnerLowOnATallScreenWithTheRoadAheadInView) {
  UseEvenRoad();
  StartRun();
  PlayPerfectly();
  for (int second = 0; second < 6; ++second) {
    Frames(60);
    const Engine::Vec3 runner = OnScreen(RunnerPosition());
    EXPECT_LT(std::abs(runner.x), 0.8f) << "at " << second + 1 << " s";
    EXPECT_LT(runner.y, 0.0f) << "the runner sits in the lower half, the road ahead above it";
    EXPECT_GT(runner.y, -0.9f);
    // Two corners ahead are on screen, so a player sees the turn after next coming.
    const auto roads = Road().GetFollowingRoads();
    ASSERT_GE(roads.size(), 3u);
    const Engine::Vec3 ahead = OnScreen(roads[2][0]->GetTransform().Position());
    EXPECT_LT(std::abs(ahead.x), 1.0f);
    EXPECT_LT(std::abs(ahead.y), 1.0f);
    EXPECT_GT(ahead.y, runner.y);
  }
}

}  // namespace
