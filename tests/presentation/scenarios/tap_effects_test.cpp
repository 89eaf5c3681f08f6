#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game_scene.h"
#include "platform/scene/transform.h"
#include "presentation/road_highlighter.h"
#include "presentation/tap_effects_manager.h"
#include "presentation/tap_success_indicator.h"
#include "tap_effects_fixture.h"

namespace {

using Testing::TapEffectsTest;

constexpr float Frame = Testing::FrameTime;

TapEffectsManager& Manager(Engine::World& world) { return *world.FindComponent<TapEffectsManager>(); }

Engine::Color GradeColour(const TapEffectsManager& manager, TapType grade) {
  switch (grade) {
    case TapType::Red: return manager.RedColor;
    case TapType::Yellow: return manager.YellowColor;
    default: return manager.GreenColor;
  }
}

void ExpectSameHue(Engine::Color a, Engine::Color b, const char* what) {
  EXPECT_FLOAT_EQ(a.r, b.r) << what;
  EXPECT_FLOAT_EQ(a.g, b.g) << what;
  EXPECT_FLOAT_EQ(a.b, b.b) << what;
}

struct GradeCase {
  const char* name;
  TapType grade;
  bool shakes;
};
void PrintTo(const GradeCase& c, std::ostream* out) { *out << c.name; }

class GradedTurnTest : public TapEffectsTest, public ::testing::WithParamInterface<GradeCase> {};

const GradeCase GradeCases[] = {
    {"Green", TapType::Green, false},
    {"Yellow", TapType::Yellow, true},
    {"Red", TapType::Red, true},
};

// The flash lies over the road as the turn left it (a yellow or red one narrower, cut first), with
// the highlighter's margin about it; the train starts at the runner's feet, above the flash.
TEST_P(GradedTurnTest, FlashesTheRoadAheadSpreadsCirclesAndShakesOnlyForAMiss) {
  const GradeCase& c = GetParam();
  TurnWith(c.grade);
  ASSERT_EQ(turns.Types().back(), c.grade);
  const Engine::Color colour = GradeColour(Manager(world), c.grade);

  const auto highlights = Highlights();
  ASSERT_EQ(highlights.size(), 1u);
  ExpectSameHue(ColourOf(highlights[0]), colour, "the flash");
  // The first turn is onto a road along z: along it the flash runs from the corner's back edge to
  // the far edge of the next corner; across, it is as wide as the road ahead (a late turn leaves
  // the corner under the runner wider).
  const Engine::Transform& flash = highlights[0]->GetTransform();
  const Engine::BoxBounds along = RoadAheadOnTheGround();
  const Engine::BoxBounds across = Testing::SolidBounds(TileOf(Road().GetFollowingRoads().at(0)).Object());
  const float margin = RoadHighlighter{}.Margin();
  EXPECT_NEAR(flash.LocalScale().y, along.max.z - along.min.z + margin, 1e-3f) << "a flat quad's y runs along z";
  EXPECT_NEAR(flash.Position().z, (along.min.z + along.max.z) * 0.5f, 1e-3f);
  EXPECT_NEAR(flash.LocalScale().x, across.max.x - across.min.x + margin, 1e-3f);
  EXPECT_NEAR(flash.Position().x, (across.min.x + across.max.x) * 0.5f, 1e-3f);
  EXPECT_NEAR(across.max.x - across.min.x, Road().CurrentRoadWidth, 1e-4) << "the cut came before the flash";
  EXPECT_GT(flash.Position().y, along.max.y) << "just above the top face";
  EXPECT_LT(flash.Position().y, along.max.y + 0.05f);

  const auto circles = Circles();
  ASSERT_EQ(circles.size(), 1u) << "the train's first circle at once";
  ExpectSameHue(ColourOf(circles[0]), colour, "the circle");
  const Engine::Vec3 at = circles[0]->GetTransform().Position();
  EXPECT_NEAR(at.x, turns.All().back().position.x, 1e-4f);
  EXPECT_NEAR(at.z, turns.All().back().position.z, 1e-4f);
  EXPECT_GT(at.y, flash.Position().y);

  ASSERT_EQ(Shake().ShakesStarted(), c.shakes ? 1 : 0);
  if (c.shakes) {
    const Engine::CameraShake::Shake& shake = Shake().Shakes().back();
    EXPECT_EQ(shake.magnitude, 0.5f);
    EXPECT_EQ(shake.roughness, 3.0f);
    EXPECT_EQ(shake.fadeInTime, 0.4f);
    EXPECT_EQ(shake.fadeOutTime, 1.4f);
    EXPECT_EQ(shake.startTime, world.Time());
  }
}

INSTANTIATE_TEST_SUITE_P(Grades, GradedTurnTest, ::testing::ValuesIn(GradeCases),
                         [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

TEST_F(TapEffectsTest, TheTapThatStartsTheRunShowsNothing) {
  ASSERT_EQ(turns.Types(), std::vector<TapType>{TapType::Initial});
  Frames(5);
  EXPECT_TRUE(Highlights().empty());
  EXPECT_TRUE(Circles().empty());
  EXPECT_EQ(Shake().ShakesStarted(), 0);
}

// Each miss narrows the road: the last one leaves a dangeroad.
TEST_F(TapEffectsTest, EveryMissShakesOnceAndAGreenTurnBetweenThemNotAtAll) {
  const TapType grades[] = {TapType::Yellow, TapType::Green, TapType::Yellow, TapType::Red, TapType::Green};
  int misses = 0;
  for (TapType grade : grades) {
    TurnWith(grade);
    ASSERT_EQ(turns.Types().back(), grade);
    if (grade != TapType::Green) ++misses;
    EXPECT_EQ(Shake().ShakesStarted(), misses);
  }
}

// Circles come every quarter second; those that would outlast the train's second start fainter and
// fade quicker, so the train has faded at about 1.07 s, and the last circle goes once grown.
TEST_F(TapEffectsTest, TheTrainFadesCircleByCircleAndHasFadedByAboutASecond) {
  TurnWith(TapType::Green);
  const double start = world.Time();
  // A circle is born when it shows that was not shown the frame before: one that went may come
  // back from its pool as a later one.
  struct Born {
    double at;
    float alpha;
  };
  std::vector<Born> born;
  std::vector<Engine::ObjectHandle> shownBefore;
  auto seeNewCircles = [&] {
    std::vector<Engine::ObjectHandle> shown;
    for (const Engine::Renderer* circle : Circles()) {
      const Engine::ObjectHandle handle = circle->Object().Handle();
      shown.push_back(handle);
      if (std::find(shownBefore.begin(), shownBefore.end(), handle) == shownBefore.end())
        born.push_back({world.Time() - start, ColourOf(circle).a});
    }
    shownBefore = std::move(shown);
  };
  seeNewCircles();
  while (world.Time() - start < 1.07 + 2 * Frame) {
    Frames(1);
    seeNewCircles();
  }
  const double births[] = {0, 0.25, 0.5, 0.75, 1.0};
  const float alphas[] = {0.8f, 0.8f, 0.594f, 0.337f, 0.08f};
  ASSERT_EQ(born.size(), 5u);
  for (std::size_t i = 0; i < born.size(); ++i) {
    EXPECT_NEAR(born[i].at, births[i], 1.5 * Frame) << "circle " << i;
    EXPECT_NEAR(born[i].alpha, alphas[i], 0.005f) << "circle " << i;
  }
  for (const Engine::Renderer* circle : Circles()) EXPECT_LT(ColourOf(circle).a, 0.002f) << "faded";
  ASSERT_FALSE(Circles().empty()) << "the last ones are still growing";

  while (world.Time() - start < 1.0 + TapSuccessIndicator::CircleLiveTime + 2 * Frame) Frames(1);
  EXPECT_TRUE(Circles().empty());
}

// Flashes and circles that went come back for later turns: those start as new ones do, not as
// the grown, faded ones that went.
TEST_F(TapEffectsTest, ALaterTurnsFlashAndCirclesStartAfreshWhereEarlierOnesWent) {
  TurnWith(TapType::Green);
  const double start = world.Time();
  while (world.Time() - start < 1.0 + TapSuccessIndicator::CircleLiveTime + 2 * Frame) Frames(1);
  ASSERT_TRUE(Circles().empty());
  ASSERT_TRUE(Highlights().empty());

  TurnWith(TapType::Red);
  const Engine::Color red = Manager(world).RedColor;
  const auto circles = Circles();
  ASSERT_EQ(circles.size(), 1u);
  ExpectSameHue(ColourOf(circles[0]), red, "the circle");
  EXPECT_NEAR(ColourOf(circles[0]).a, TapSuccessIndicator::FullAlpha, 0.01f);
  EXPECT_LT(circles[0]->GetTransform().LocalScale().x, 1.5f);
  const auto highlights = Highlights();
  ASSERT_EQ(highlights.size(), 1u);
  ExpectSameHue(ColourOf(highlights[0]), red, "the flash");
  EXPECT_LT(ColourOf(highlights[0]).a, 0.5f * red.a) << "fading in";
}

TEST_F(TapEffectsTest, ACircleGrowsToThreeTimesItsSizeWhileItFades) {
  TurnWith(TapType::Green);
  const Engine::Transform& first = Circles().at(0)->GetTransform();
  const Engine::Vec3 startScale = first.LocalScale();
  Frames(int(std::lround(TapSuccessIndicator::CircleLiveTime / Frame)) - 1);
  ASSERT_FALSE(Circles().empty());
  EXPECT_LT(startScale.x, 1.5f);
  EXPECT_NEAR(first.LocalScale().x, TapSuccessIndicator::FinalScale, 0.02f);
  EXPECT_NEAR(first.LocalScale().y, TapSuccessIndicator::FinalScale, 0.02f);
}

// 0.1 s in, 0.3 s on, 0.4 s out: the flash is gone 0.8 s after the turn.
TEST_F(TapEffectsTest, TheFlashFadesInStaysFadesOutAndIsGoneAfterEightTenthsOfASecond) {
  TurnWith(TapType::Red);
  const float full = Manager(world).RedColor.a;
  const double start = world.Time();
  auto alphaAt = [&](double seconds) {
    while (world.Time() - start < seconds - 1e-6) Frames(1);
    const auto highlights = Highlights();
    return highlights.empty() ? -1.0f : ColourOf(highlights[0]).a;
  };
  EXPECT_GT(alphaAt(0.05), 0.1f);
  EXPECT_NEAR(alphaAt(0.1 + Frame), full, 1e-4f);
  EXPECT_NEAR(alphaAt(0.4), full, 1e-4f);
  const float fading = alphaAt(0.6);
  EXPECT_GT(fading, 0.5f * full) << "an in-cubic fade lingers before it drops";
  EXPECT_LT(fading, full);
  EXPECT_GE(alphaAt(0.8 - Frame), 0.0f) << "still there";
  EXPECT_EQ(alphaAt(0.8 + Frame), -1.0f) << "gone";
}

// The shake moves only what is drawn: the follow keeps placing the camera, and once the shake is
// over the view drawn is that place again, exactly, while the camera goes on following.
TEST_F(TapEffectsTest, AMissShakesTheDrawnViewAndLeavesItExactlyOnTheFollowPath) {
  TurnWith(TapType::Yellow);
  const double start = world.Time();
  float largest = 0;
  int moved = 0, frames = 0;
  while (world.Time() - start < 0.4 + 1.4 - 1e-6) {
    const Engine::CameraPose drawn = Camera().DrawnPose();
    const Engine::Vec3 own = Camera().GetTransform().Position();
    largest = std::max(largest, (drawn.eye - own).Length());
    if (drawn.eye != own || drawn.forward != Camera().Forward()) ++moved;
    ++frames;
    Frames(1);
  }
  EXPECT_GT(largest, 0.02f) << "the view moved";
  EXPECT_LT(largest, 1.0f) << "a jolt, not a jump";
  EXPECT_GT(moved, frames * 9 / 10);

  const Engine::Vec3 before = Camera().GetTransform().Position();
  for (int i = 0; i < 60; ++i) {
    const Engine::CameraPose drawn = Camera().DrawnPose();
    ASSERT_EQ(drawn.eye, Camera().GetTransform().Position()) << i << " frames after the shake";
    ASSERT_EQ(drawn.forward, Camera().Forward());
    Frames(1);
  }
  EXPECT_GT((Camera().GetTransform().Position() - before).Length(), 1.0f) << "the camera kept following";
}

TEST_F(TapEffectsTest, AGradeThatIsNoneOfTheFourIsRefused) {
  const PlayerTurnArgs odd(static_cast<TapType>(7), true, RunnerPosition());
  try {
    Manager(world).OnPlayerTurned(odd);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_EQ(std::string(error.what()), "TapType");
  }
  EXPECT_TRUE(Highlights().empty());
}

// A new run's scene has a manager of its own: the old one stopped listening with its scene, and
// its train went with it.
TEST_F(TapEffectsTest, ANewRunsSceneAnswersEachTurnOnceAndTheOldTrainIsGone) {
  const int listeners = Player::PlayerTurned.HandlerCount();
  TurnWith(TapType::Green);
  world.LoadScene(Game::GameSceneName);
  Frames(2);
  EXPECT_EQ(Player::PlayerTurned.HandlerCount(), listeners);
  EXPECT_TRUE(Circles().empty());
  EXPECT_TRUE(Highlights().empty());

  Tap();
  TurnWith(TapType::Red);
  EXPECT_EQ(Highlights().size(), 1u);
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_EQ(Shake().ShakesStarted(), 1) << "the new camera's shake";
}

}  // namespace
