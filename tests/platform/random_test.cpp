/*
 * Pins down the seeded random numbers: repeatable for a seed, integer ranges that stop short of
 * their top, float ranges that stay within their ends, and normal draws. Random keeps one shared
 * state, so each test seeds it first and does not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random.h"

namespace {

using namespace Engine;

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
  auto draw = [] {
    Random::Seed(42);
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) values.push_back(Random::Range(0.0f, 1.0f) + static_cast<float>(Random::Range(0, 100)));
    return values;
  };
  EXPECT_EQ(draw(), draw());
  Random::Seed(43);
  EXPECT_NE(Random::Range(0, 1 << 30), (Random::Seed(42), Random::Range(0, 1 << 30)));
}

TEST(RandomTest, IntegerRangesExcludeTheirTopAndReachEveryOtherValue) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its bottom";
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random::Seed(2);
  float low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(-0.2f, 0.2f);
    ASSERT_GE(v, -0.2f);
    ASSERT_LE(v, 0.2f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The outer 0.01 at each end is a fortieth of the 0.4 range, so about 500 of the 20000 draws
  // should land there.
  EXPECT_LT(low, -0.19f);
  EXPECT_GT(high, 0.19f);
}

TEST(RandomTest, NormalDrawsHaveUnitSpread) {
  Random::Seed(3);
  double sum = 0, squares = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    double v = Random::Normal();
    sum += v;
    squares += v * v;
  }
  double mean = sum / n;
  EXPECT_NEAR(mean, 0, 0.03);
  // The mean of the squares less the square of the mean is the variance; over 20000 draws its
  // usual error is about 0.01, well within 0.05.
  EXPECT_NEAR(squares / n - mean * mean, 1, 0.05);
}

}  // namespace
