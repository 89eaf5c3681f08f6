/*
 * Checks the easing functions and the keyed curves against values worked out by hand, first on
 * their own and then through a running tween. Eases map progress from 0 to 1, while a curve is
 * read either at a time in seconds or, as an easing, at a progress spread over the span of its
 * keys. The last test ties the two together: a tween given both an ease and a curve follows the
 * curve.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/curve.h"
#include "tween_fixture.h"

using Engine::Curve;
using Engine::CurveTangents;
using Engine::Ease;
using Engine::Evaluate;

namespace {

// Kept by hand: an ease added to the enum is not checked at its ends until it is listed here.
constexpr Ease AllEases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                             Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,
                             Ease::InSine,   Ease::OutSine,    Ease::InOutSine};

TEST(EaseTest, EveryCurveIsExactAtItsEndsAndClampsOutside) {
  for (Ease ease : AllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Exact comparison, not a near one, so that a finished tween lands on its end value without a
    // rounding error.
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 3), 1.0f);
    // NaN compares false with everything, so it can slip through a plain range check; it has to
    // read as the start.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  }
  EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f) << "an unknown ease from bad data reads as linear";
}

TEST(EaseTest, MidValuesFollowTheStandardCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out eases join two scaled halves: InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at 0.25 and,
  // mirrored, 1 - 0.125 = 0.875 at 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.25f, 0.0625f},       {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.25f, 0.015625f},
      {Ease::OutCubic, 0.25f, 0.578125f},   {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.25f, 0.00390625f},  {Ease::OutQuart, 0.25f, 0.68359375f}, {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InOutQuart, 0.75f, 0.96875f},  {Ease::InSine, 0.25f, 0.0761205f},    {Ease::OutSine, 0.25f, 0.3826834f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.75f, 0.8535534f}, {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST(CurveTest, InterpolatesAsCubicHermiteAndHoldsTheEndValuesOutside) {
  struct Case {
    const char* what;
    Curve curve;
    float time;
    float expected;
  };
  // Smooth end keys are flat, so the pair follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  const Curve smoothPair = Curve::FromPoints({{0, 0}, {1, 1}});
  // With three smooth keys the middle one has slope (2 - 0) / (2 - 0) = 1 and the first is flat,
  // which pulls the value at 0.5 down from 0.5 by 0.125 * 1 to 0.375. In the slopes case 0.5 per
  // second over 2 seconds is a straight line, so 0.6 reads 0.3; a slope not scaled by the span
  // would bend it.
  const Case cases[] = {
      {"two smooth points ease in and out", smoothPair, 0.25f, 0.15625f},
      {"two smooth points meet in the middle", smoothPair, 0.5f, 0.5f},
      {"before the first key", smoothPair, -1, 0},
      {"after the last key", smoothPair, 2, 1},
      {"an inner key takes the slope through its neighbours", Curve::FromPoints({{0, 0}, {1, 1}, {2, 2}}), 0.5f,
       0.375f},
      {"linear tangents give straight segments", Curve::FromPoints({{0, 0}, {0.5f, 1}, {1, 0}}, CurveTangents::Linear),
       0.75f, 0.5f},
      {"tangents are slopes per second, whatever the span", Curve({{0, 0, 0, 0.5f}, {2, 1, 0.5f, 0}}), 0.6f, 0.3f},
      {"keys are put in time order", Curve::FromPoints({{1, 1}, {0, 0}}, CurveTangents::Linear), 0.25f, 0.25f},
      {"a key without a finite time is dropped",
       Curve::FromPoints({{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 5}, {1, 1}}, CurveTangents::Linear), 0.5f,
       0.5f},
      {"keys at the same time step to the later one",
       Curve::FromPoints({{0, 0}, {0.5f, 1}, {0.5f, 3}, {1, 3}}, CurveTangents::Linear), 0.75f, 3},
      {"a single key is constant", Curve::FromPoints({{0.3f, 7}}), 5, 7},
      {"an empty curve reads 0", Curve(), 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f);
  }
}

TEST(CurveTest, AsAnEasingItSpansItsKeysAndLandsOnTheirEnds) {
  // Progress 0.5 means time 1 on this two-second curve, hence 0.5; taken as a time it would read
  // 0.25.
  Curve twoSeconds = Curve::FromPoints({{0, 0}, {2, 1}}, CurveTangents::Linear);
  EXPECT_NEAR(twoSeconds.EvaluateProgress(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(twoSeconds.EvaluateProgress(1), 1.0f);
  EXPECT_EQ(twoSeconds.EvaluateProgress(0), 0.0f);
  // Differs from Evaluate, where an empty curve reads 0: as an easing that would hold a tween at
  // its start.
  EXPECT_NEAR(Curve().EvaluateProgress(0.3f), 0.3f, 1e-6f) << "no keys: linear";
}

class CurveEasingTest : public Testing::TweenTest {};

TEST_F(CurveEasingTest, ACurveShapesATweenInsteadOfItsEase) {
  // Overshoots to 1.5 at half time, then settles on the end.
  Curve overshoot = Curve::FromPoints({{0, 0}, {0.5f, 1.5f}, {1, 1}}, CurveTangents::Linear);
  value = 2;
  // Thirty frames are half of the one-second tween. The curve gives 1.5 there, so the value is 2 +
  // 2 * 1.5 = 5, past the target; InQuart would give 0.0625 and a value of 2.125.
  TweenValue(4, 1, {.ease = Ease::InQuart, .curve = overshoot});
  RunFrames(30);
  EXPECT_NEAR(value, 2 + 2 * 1.5f, 1e-4f);
  RunFrames(30);
  EXPECT_EQ(value, 4.0f);
}

}  // namespace
