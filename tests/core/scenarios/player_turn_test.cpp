/*
 * Drives the runner through the game scene with single taps and frames, and checks what a tap does
 * to its heading, grade, road width and speed. A starting or graded tap raises PlayerTurn and then
 * PlayerTurned, which the fixture's recorder keeps in order with the road width at that moment.
 * TurnAt() waits until the runner has left its last corner, places it at a chosen hangover and
 * taps, so a grade does not depend on how long the runner has run. Road and tolerance settings are
 * made before StartRun(), which starts the scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/scenarios/player_scene_fixture.h"
#include "scoring/hypermode.h"

namespace {

using Testing::PlayerSceneTest;

constexpr Engine::Vec3 AlongX{1, 0, 0};
constexpr Engine::Vec3 AlongZ{0, 0, 1};

TEST_F(PlayerSceneTest, TheFirstTapStartsTheRunnerAlongTheFirstRoad) {
  UseEvenRoad();
  StartRun();
  const Engine::Vec3 start = RunnerPosition();
  EXPECT_EQ(start, Engine::Vec3(0, TileManager::TileHeight * 0.5f, 0));
  Frames(30);
  EXPECT_EQ(RunnerPosition(), start) << "the runner waits for its first tap";

  Tap();
  ASSERT_EQ(turns.All().size(), 2u);
  EXPECT_FALSE(turns.All()[0].turned);
  EXPECT_TRUE(turns.All()[1].turned);
  // The recorder keeps the address of the event's arguments, so this shows that both events
  // carried the same object; type and position were copied when heard.
  EXPECT_EQ(turns.All()[0].record, turns.All()[1].record);
  EXPECT_EQ(turns.All()[0].type, TapType::Initial);
  EXPECT_EQ(turns.All()[0].position, start);
  EXPECT_EQ(Runner().Dir(), AlongX);
  EXPECT_EQ(Runner().LastSuccessTurnTile(), &CornerOf(Roads()[0]));
  EXPECT_TRUE(Animator().GetBool(Player::IsRunningHash));
  EXPECT_EQ(Road().CurrentRoadNumber(), 0) << "starting is not a turn";

  Frames(60);
  EXPECT_GT(RunnerPosition().x, 5.0f);
  EXPECT_EQ(RunnerPosition().z, start.z);
}

TEST_F(PlayerSceneTest, TapsBeforeAnyRunHasStartedAreIgnored) {
  // With false the app state says that no session has started, and a tap must then not even use up
  // the initial tap.
  StartRun(false);
  const Engine::Vec3 start = RunnerPosition();
  for (int i = 0; i < 3; ++i) Tap();
  Frames(30);
  EXPECT_TRUE(turns.All().empty());
  EXPECT_TRUE(Runner().IsInitialTap());
  EXPECT_EQ(RunnerPosition(), start);
}

TEST_F(PlayerSceneTest, TapsOverTheInterfaceAreIgnored) {
  StartRun();
  std::vector<int> asked;
  bool overUI = true;
  world.GetInput().SetOverUITest([&](int pointer) {
    asked.push_back(pointer);
    return overUI;
  });
  Tap();
  EXPECT_TRUE(turns.All().empty());
  // The tap asks once, about pointer 0. As the next tap is still graded Initial, the ignored one
  // left no trace in the runner.
  EXPECT_EQ(asked, std::vector<int>{0});

  overUI = false;
  Tap();
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
}

TEST_F(PlayerSceneTest, OneTapIsTakenPerCorner) {
  UseEvenRoad();
  StartRun();
  Tap();
  // The runner still counts as having turned on its starting corner, so this tap is dropped
  // without an event or a change of heading.
  Tap();
  EXPECT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  EXPECT_EQ(Runner().Dir(), AlongX);

  TurnAt(0);
  Tap();
  Tap();
  EXPECT_EQ(turns.Types(), (std::vector<TapType>{TapType::Initial, TapType::Green}));
  EXPECT_EQ(Runner().Dir(), AlongZ) << "a second tap on the same corner turned the runner back";

  // Once off the corner a tap counts again, here an ungraded one on the straight.
  RunUntilTapsCount();
  // This turns the runner from +z back to +x but raises no event, which is why the number of
  // grades stays at two.
  Tap();
  EXPECT_EQ(Runner().Dir(), AlongX);
  EXPECT_EQ(turns.Types().size(), 2u);
}

// --- grading ---------------------------------------------------------------------------------

struct GradeCase {
  float hangover;
  bool onLeftCorner;  // the second corner taken, reached heading +z
  TapType expected;
};

std::ostream& operator<<(std::ostream& out, const GradeCase& c) {
  return out << "hangover " << c.hangover << (c.onLeftCorner ? " on a left corner" : " on a right corner");
}

class PlayerGradeTest : public PlayerSceneTest, public ::testing::WithParamInterface<GradeCase> {};

// With a tolerance of 0.5: green below 0.5, yellow below 1, red from 1, on both kinds of corner.
TEST_P(PlayerGradeTest, GradesTheHangoverStrictlyAgainstTheTolerance) {
  const GradeCase c = GetParam();
  UseEvenRoad();
  data.road.absoluteTapTolerance = 0.5f;
  // With the relative part at zero, the absolute 0.5 is the whole tolerance.
  data.road.relativeTapTolerance = 0;
  StartRun();
  Runner().SetPrintHangover(true);
  Tap();
  // A left corner comes second, so the first is taken at hangover 0. That green turn cuts nothing,
  // and clearing its events and log lines leaves only the graded tap for the checks below.
  if (c.onLeftCorner) TurnAt(0);
  turns.Clear();
  log.Clear();

  RunUntilTapsCount();
  // Read before the tap, because a graded turn moves the road on and NextCorner() would then give
  // a later corner.
  const Engine::Vec3 corner = NextCorner().GetTransform().Position();
  const Engine::Vec3 at = AtHangover(c.hangover);
  SetRunnerPosition(at);
  Tap();

  ASSERT_EQ(turns.All().size(), 2u);
  EXPECT_EQ(turns.All()[0].type, c.expected);
  EXPECT_EQ(turns.All()[0].position, at);
  EXPECT_EQ(turns.All()[0].record, turns.All()[1].record);
  EXPECT_EQ(Runner().Dir(), c.onLeftCorner ? AlongX : AlongZ);

  // The hangover as the runner measured it, in world floats.
  const float measured = c.onLeftCorner ? corner.z - at.z : at.x - corner.x;
  const std::vector<std::string> infos = log.Texts(Engine::LogLevel::Info);
  ASSERT_EQ(infos.size(), 1u);
  ASSERT_EQ(infos[0].rfind("Hangover =", 0), 0u) << infos[0];
  // Skips the ten characters of "Hangover =". The comparison is exact, so the log has to print
  // enough digits to give the same float back.
  EXPECT_EQ(std::stof(infos[0].substr(10)), measured) << infos[0];

  // A positive hangover leaves the runner right of its new line, so the left side is cut.
  const double cut = c.expected == TapType::Green ? 0.0 : 2.0 * std::abs(measured);
  // Both sides are checked, so a cut on the wrong one fails. A yellow 0.6 takes 1.2 off the left
  // and nothing off the right; a red -1.2 takes 2.4 off the right.
  EXPECT_NEAR(Road().OverallCutLeft, c.hangover > 0 ? cut : 0.0, 1e-6);
  EXPECT_NEAR(Road().OverallCutRight, c.hangover > 0 ? 0.0 : cut, 1e-6);
}

// The cases at exactly 0.5 and 1 pin down the strict comparison: a hangover equal to a limit gets
// the worse grade.
INSTANTIATE_TEST_SUITE_P(Thresholds, PlayerGradeTest,
                         ::testing::Values(GradeCase{0.49f, false, TapType::Green},
                                           GradeCase{0.5f, false, TapType::Yellow},
                                           GradeCase{0.99f, false, TapType::Yellow},
                                           GradeCase{1.0f, false, TapType::Red},
                                           GradeCase{-0.3f, false, TapType::Green},
                                           GradeCase{0.49f, true, TapType::Green},
                                           GradeCase{0.6f, true, TapType::Yellow},
                                           GradeCase{-1.2f, true, TapType::Red}));

TEST_F(PlayerSceneTest, ARedTurnAnnouncesBeforeAndAfterTheCutWithOneRecord) {
  UseEvenRoad();
  StartRun();
  Tap();
  turns.Clear();
  TurnAt(1.5f);

  ASSERT_EQ(turns.All().size(), 2u);
  const auto& turn = turns.All()[0];
  const auto& turned = turns.All()[1];
  EXPECT_FALSE(turn.turned);
  EXPECT_TRUE(turned.turned);
  EXPECT_EQ(turn.record, turned.record);
  EXPECT_EQ(turn.type, TapType::Red);
  EXPECT_EQ(turned.type, TapType::Red);
  // The recorder read the width inside each handler: 5 before the cut, then 5 - 2 * 1.5 = 2 after
  // it.
  EXPECT_DOUBLE_EQ(turn.roadWidth, 5.0) << "PlayerTurn came after the cut";
  EXPECT_DOUBLE_EQ(turned.roadWidth, 2.0) << "PlayerTurned came before the cut";
  EXPECT_EQ(Road().CurrentRoadNumber(), 1);
  EXPECT_EQ(Runner().ActualCurrentSpeed(), 0.0f);
  EXPECT_FALSE(log.Contains("Hangover =")) << "printed without the debug switch";
}

TEST_F(PlayerSceneTest, GreenTurnsRaiseTheTargetSpeedUpToTheCapAndAnImperfectOneResetsIt) {
  UseEvenRoad();
  StartRun();
  Tap();
  std::vector<float> targets;
  for (float hangover : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.0f}) {
    TurnAt(hangover);
    targets.push_back(Runner().CurrentTargetSpeed());
  }
  // From 5 each green adds 0.5 until 7, where the fifth changes nothing. The yellow at 0.6 drops
  // the target to 5, and the next green climbs from there.
  EXPECT_EQ(targets, (std::vector<float>{5.5f, 6, 6.5f, 7, 7, 5, 5.5f}));
  EXPECT_EQ(turns.Types(), (std::vector<TapType>{TapType::Initial, TapType::Green, TapType::Green, TapType::Green,
                                                 TapType::Green, TapType::Green, TapType::Yellow, TapType::Green}));
}

// With the shipped speeds: 0.075 s standing, 0.25 s of ramp, then 2.25 units per second more.
TEST_F(PlayerSceneTest, AfterAGradedTurnTheRunnerStandsRampsUpAndThenAccelerates) {
  UseEvenRoad();
  StartRun();
  Tap();
  RunUntilTapsCount();
  SetRunnerPosition(AtHangover(0));
  Tap();
  const float target = 5.5f;
  ASSERT_EQ(Runner().CurrentTargetSpeed(), target);
  const Hypermode& hypermode = *Hypermode::Instance();

  // Frame by frame from the tap's frame: speed after the frame, position, hypermode flag.
  std::vector<float> speeds{Runner().ActualCurrentSpeed()};
  // Index 0 in all three lists is the tap's own frame, so index i is the state i frames after the
  // tap.
  std::vector<Engine::Vec3> positions{RunnerPosition()};
  std::vector<bool> enough{hypermode.IsEnoughSpeed()};
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    speeds.push_back(Runner().ActualCurrentSpeed());
    positions.push_back(RunnerPosition());
    enough.push_back(hypermode.IsEnoughSpeed());
  }

  // 0.075 s is four and a half frames: the ramp begins in the fifth frame after the tap, and the
  // runner moves from the frame after that.
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(speeds[i], 0.0f) << "frame " << i;
  // This goes one frame further than the speeds: the speed first rises in frame 6, but the
  // position shows it only in frame 7.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(positions[i], positions[0]) << "frame " << i;
  EXPECT_NE(positions[7], positions[0]);

  // Fifteen frames of ramp make 0.25 s; float time may need one more frame to reach it.
  int reached = 6;
  // The exact comparison needs the ramp to end on the target itself. If it never does, the bound
  // of 40 stops the loop inside the list and the upper limit below fails.
  while (reached < 40 && speeds[static_cast<std::size_t>(reached)] != target) {
    EXPECT_GT(speeds[static_cast<std::size_t>(reached)], speeds[static_cast<std::size_t>(reached - 1)]);
    EXPECT_LT(speeds[static_cast<std::size_t>(reached)], target);
    ++reached;
  }
  EXPECT_GE(reached, 5 + 15);
  EXPECT_LE(reached, 5 + 16);
  for (int i = 0; i < reached; ++i) EXPECT_FALSE(enough[static_cast<std::size_t>(i)]) << "frame " << i;
  // The hypermode flag has to switch on in the very frame that reaches the target speed.
  EXPECT_TRUE(enough[static_cast<std::size_t>(reached)]);

  // The target is no ceiling once the ramp is over: each frame adds 2.25 / 60 = 0.0375, so 5.5 is
  // followed by about 5.5375.
  for (std::size_t i = static_cast<std::size_t>(reached) + 1; i < speeds.size(); ++i)
    EXPECT_NEAR(speeds[i] - speeds[i - 1], 2.25f / 60, 1e-5f) << "frame " << i;
}

}  // namespace
