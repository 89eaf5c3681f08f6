#include "platform/gl/fixed_step.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::FixedStep;

constexpr double Step = 1.0 / 60;
// Room for the gaps of two and a half steps, and their carried half.
constexpr int MaxSteps = 4;

struct Gaps {
  std::string name;
  std::vector<double> gapsInSteps;
  std::vector<int> steps;  // run after each gap
  double carriedInSteps;   // after the last
};

class FixedStepTest : public testing::TestWithParam<Gaps> {};

// The same steps as the clock's time, a tap's step exact: nothing lost, nothing run twice, and a
// long gap capped rather than paid back over the frames after it.
TEST_P(FixedStepTest, RunsTheWholeStepsDueAndCarriesTheRest) {
  FixedStep fixedStep(MaxSteps);
  std::vector<int> steps;
  for (double gap : GetParam().gapsInSteps) steps.push_back(fixedStep.Advance(gap * Step, Step));
  EXPECT_EQ(steps, GetParam().steps);
  EXPECT_NEAR(fixedStep.Carried(), GetParam().carriedInSteps * Step, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, FixedStepTest,
    testing::Values(Gaps{"NoTimeRunsNothing", {0, 0}, {0, 0}, 0},
                    Gaps{"HalfStepsRunEveryOtherFrame", {0.5, 0.5, 0.5, 0.5}, {0, 1, 0, 1}, 0},
                    Gaps{"OneStepAFrame", {1, 1, 1}, {1, 1, 1}, 0},
                    Gaps{"TwoAndAHalfCarriesTheHalf", {2.5, 2.5}, {2, 3}, 0},
                    Gaps{"AJitteryScreenStillRunsOneAFrame", {0.97, 1.04, 0.99, 1.02}, {1, 1, 1, 1}, 0.02},
                    Gaps{"AJittery120HzScreenRunsOneEveryOtherFrame", {0.52, 0.47, 0.49, 0.53}, {0, 1, 0, 1}, 0.01},
                    Gaps{"AHugeGapRunsTheMostAndDropsTheRest", {600, 1}, {MaxSteps, 1}, 0},
                    Gaps{"TheClockGoingBackRunsNothing", {0.5, -3, 0.5}, {0, 0, 1}, 0}),
    [](const testing::TestParamInfo<Gaps>& info) { return info.param.name; });

TEST(FixedStepLimitsTest, AStallRunsTwoStepsAsA30HzScreenNeeds) {
  FixedStep fixedStep;
  EXPECT_EQ(fixedStep.Advance(2, Step), 2);
  EXPECT_EQ(fixedStep.Advance(2 * Step, Step), 2);
}

TEST(FixedStepLimitsTest, NonsenseFiguresRunNothingAndALimitBelowOneIsOne) {
  FixedStep fixedStep(0);
  EXPECT_EQ(fixedStep.Advance(std::numeric_limits<double>::quiet_NaN(), Step), 0);
  EXPECT_EQ(fixedStep.Advance(1, 0), 0);
  EXPECT_EQ(fixedStep.Advance(10 * Step, Step), 1);
  EXPECT_EQ(fixedStep.Carried(), 0);
}

}  // namespace
