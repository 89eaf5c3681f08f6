#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "core/physics_layers.h"
#include "core/scenarios/player_scene_fixture.h"
#include "platform/physics/box_collider.h"

namespace {

using Testing::PlayerSceneTest;

constexpr Engine::Vec3 AlongX{1, 0, 0};
constexpr Engine::Vec3 AlongZ{0, 0, 1};

TEST_F(PlayerSceneTest, NoTapAtACornerRunsTheRunnerOffItsFarEdge) {
  UseEvenRoad();
  StartRun();
  ListenForLosing();
  Tap();
  const float farEdge = CornerOf(Roads()[1]).GetTransform().Position().x + TileManager::BaseRoadWidth * 0.5f;
  ASSERT_TRUE(RunUntilDead(10));

  // It falls once its toes are over the edge, with its middle still on the corner.
  EXPECT_LT(RunnerPosition().x, farEdge);
  EXPECT_GT(RunnerPosition().x, farEdge - 0.5f);
  EXPECT_EQ(ModelYaw(), 0.0f) << "a fall off the end is no side fall";
  EXPECT_TRUE(Animator().IsTriggerSet(Player::KillHash));
  EXPECT_EQ(LosingCount(), 1);

  // A fallen runner neither moves nor turns.
  const Engine::Vec3 fallen = RunnerPosition();
  Tap();
  Frames(30);
  EXPECT_EQ(RunnerPosition(), fallen);
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_EQ(LosingCount(), 1);
}

struct LeanCase {
  bool alongZ;
  float across;  // offset from the straight's centre line: +z on a left road, +x on a right one
  float lean;
};

std::ostream& operator<<(std::ostream& out, const LeanCase& c) {
  return out << (c.alongZ ? "along z, " : "along x, ") << c.across << " across";
}

class PlayerLeanTest : public PlayerSceneTest, public ::testing::WithParamInterface<LeanCase> {};

// Over a side but with the toes still on the road, the model leans towards the side it falls off:
// left of +x is +z, left of +z is -x.
TEST_P(PlayerLeanTest, LeansTowardsTheSideItFallsOff) {
  const LeanCase c = GetParam();
  UseEvenRoad();
  StartRun();
  ListenForLosing();
  Tap();
  if (c.alongZ) TurnAt(0);
  RunUntilTapsCount();
  const float headingYaw = ModelYaw();

  const Engine::Vec3 tile = TileOf(Road().GetFollowingRoads()[0]).GetTransform().Position();
  Engine::Vec3 p = RunnerPosition();
  if (c.alongZ)
    p.x = tile.x + c.across;
  else
    p.z = tile.z + c.across;
  SetRunnerPosition(p);
  Frames(1);

  EXPECT_TRUE(Runner().IsDead());
  EXPECT_EQ(ModelYaw(), headingYaw + c.lean);
  EXPECT_EQ(LosingCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerLeanTest,
                         ::testing::Values(LeanCase{false, 2.4f, -45}, LeanCase{false, -2.4f, 45},
                                           LeanCase{true, -2.4f, -45}, LeanCase{true, 2.4f, 45}));

TEST_F(PlayerSceneTest, ARunnerNearButNotOverASideKeepsRunning) {
  UseEvenRoad();
  StartRun();
  Tap();
  RunUntilTapsCount();
  Engine::Vec3 p = RunnerPosition();
  p.z = 2.3f;
  SetRunnerPosition(p);
  Frames(10);
  EXPECT_FALSE(Runner().IsDead());
}

TEST_F(PlayerSceneTest, ATapOnAStraightTurnsTheRunnerOffTheRoadUnannounced) {
  UseEvenRoad();
  StartRun();
  ListenForLosing();
  Tap();
  RunUntilTapsCount();
  Tap();

  EXPECT_EQ(Runner().Dir(), AlongZ);
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_EQ(Road().CurrentRoadNumber(), 0);
  EXPECT_GT(Runner().ActualCurrentSpeed(), 0.0f) << "an ungraded turn does not stop the runner";
  // From the centre line to the side of a road 5 wide at 5 units a second: well within a second.
  EXPECT_TRUE(RunUntilDead(1));
  EXPECT_EQ(LosingCount(), 1);
}

TEST_F(PlayerSceneTest, ATapWithTheHeelsStillOnTheStraightIsNotGraded) {
  UseEvenRoad();
  StartRun();
  Tap();
  // The middle just onto the corner, the back probe still over the straight tile.
  TurnAt(-2.4f);
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_EQ(Runner().Dir(), AlongZ);
  EXPECT_EQ(Road().CurrentRoadNumber(), 0);
  EXPECT_EQ(Runner().LastSuccessTurnTile(), &CornerOf(Roads()[0]));
}

TEST_F(PlayerSceneTest, ATapWithNoRoadUnderTheRunnerIsLoggedAndNotGraded) {
  UseEvenRoad();
  StartRun();
  Tap();
  RunUntilTapsCount();
  Engine::Vec3 p = RunnerPosition();
  p.z = 3;  // beside the road
  SetRunnerPosition(p);
  Tap();
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Did not hit Road"), 1);
  EXPECT_EQ(Runner().Dir(), AlongZ);
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_TRUE(Runner().IsDead());
}

// Something on the road layer that is no road piece: only a development build says so.
TEST_F(PlayerSceneTest, AGroundHitWithoutARoadPieceIsReportedInDevelopmentBuilds) {
  UseEvenRoad();
  StartRun();
  Engine::SceneObject& stray = world.CreateObject("Stray");
  stray.SetLayer(PhysicsLayers::Road);
  stray.GetTransform().SetPosition({0, 3, 0});
  stray.AddComponent<Engine::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
  Tap();
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Current currentRoadPiece is null"),
            Engine::IsDevelopmentBuild() ? 1 : 0);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Did not hit Road"), 0);
  EXPECT_EQ(Runner().Dir(), AlongX) << "a runner started on no corner still heads the way it expects";
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
}

// --- revive ----------------------------------------------------------------------------------

TEST_F(PlayerSceneTest, AReviveWaitsOnTheLastGradedCornerAndTheNextTapStartsAlongItsRoad) {
  UseEvenRoad();
  StartRun();
  ListenForLosing();
  Tap();
  TurnAt(0.6f);  // yellow: the road is cut
  CornerTile& revivePoint = CornerOf(Road().GetFollowingRoads()[0]);
  ASSERT_EQ(Runner().LastSuccessTurnTile(), &revivePoint);
  ASSERT_TRUE(RunUntilDead(10));  // no tap at the next corner
  const float height = RunnerPosition().y;

  EventManager::Instance()->OnRevive();
  const Engine::Vec3 corner = revivePoint.GetTransform().Position();
  EXPECT_EQ(RunnerPosition(), Engine::Vec3(corner.x, height, corner.z));
  EXPECT_DOUBLE_EQ(Road().CurrentRoadWidth, 5.0) << "the road is restored before the runner is placed";
  EXPECT_EQ(corner, revivePoint.InitialPos());
  EXPECT_EQ(ModelYaw(), -90.0f) << "posed along the right road of the corner";
  EXPECT_EQ(Runner().Points->GetTransform().Yaw(), -90.0f);
  EXPECT_EQ(Runner().Trail->GetTransform().Yaw(), 0.0f);
  EXPECT_TRUE(Animator().IsTriggerSet(Player::ReviveHash));
  EXPECT_FALSE(Animator().GetBool(Player::IsRunningHash));
  EXPECT_FALSE(Runner().IsDead());
  EXPECT_EQ(Runner().Dir(), AlongZ);

  Frames(30);
  EXPECT_EQ(RunnerPosition(), Engine::Vec3(corner.x, height, corner.z)) << "a revived runner waits for a tap";

  turns.Clear();
  Tap();
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_EQ(Runner().Dir(), AlongZ);
  EXPECT_EQ(Runner().CurrentTargetSpeed(), 5.0f);
  EXPECT_TRUE(Animator().GetBool(Player::IsRunningHash));

  // And the next corner is graded as the left corner it is.
  TurnAt(0);
  EXPECT_EQ(turns.Types(), (std::vector<TapType>{TapType::Initial, TapType::Green}));
  EXPECT_EQ(Runner().Dir(), AlongX);
  EXPECT_EQ(LosingCount(), 1);
}

// --- a whole run -------------------------------------------------------------------------------

TEST_F(PlayerSceneTest, APerfectlyTimedPlayerSurvivesCornerAfterCornerOnTheShippedRoad) {
  StartRun();
  PlayPerfectly();
  constexpr int Corners = 60;
  for (int i = 0; i < 60 * 120 && !Runner().IsDead(); ++i) {
    backend.Step();
    if (turns.Types().size() > Corners) break;
  }
  EXPECT_FALSE(Runner().IsDead());
  const std::vector<TapType> types = turns.Types();
  ASSERT_GT(types.size(), static_cast<std::size_t>(Corners));
  EXPECT_EQ(types.front(), TapType::Initial);
  EXPECT_TRUE(std::all_of(types.begin() + 1, types.end(), [](TapType t) { return t == TapType::Green; }));
  EXPECT_EQ(Road().CurrentRoadNumber() + Road().numberOfRemovedRoads, Corners);
  EXPECT_GE(Road().numberOfActiveRoads - Road().CurrentRoadNumber(), 12) << "the road kept growing ahead";
  EXPECT_LE(Road().CurrentRoadNumber(), 5) << "the road was cleared behind";
  EXPECT_EQ(Runner().CurrentTargetSpeed(), 7.0f);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
