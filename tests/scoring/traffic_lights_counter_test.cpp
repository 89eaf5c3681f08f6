/*
 * Feeds tap grades straight into the traffic lights counter, without a scene, and checks how many
 * unbroken green, yellow, red sequences it finds. One test runs a table of sequences, the other
 * checks that a reset drops both the count and a sequence half done.
 */
#include "scoring/traffic_lights_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tap_type.h"

namespace {

constexpr TapType G = TapType::Green;
constexpr TapType Y = TapType::Yellow;
constexpr TapType R = TapType::Red;
constexpr TapType I = TapType::Initial;

// Spells a case as letters, such as GYR, so a failure shows which taps led to it.
std::string Name(TapType type) {
  switch (type) {
    case TapType::Green: return "G";
    case TapType::Yellow: return "Y";
    case TapType::Red: return "R";
    case TapType::Initial: return "I";
  }
  return "?";
}

TEST(TrafficLightsCounterTest, CountsGreenYellowRedInARowAndNothingElse) {
  const struct {
    std::vector<TapType> taps;
    int counted;
  } cases[] = {
      {{G, Y, R}, 1},
      {{G, Y, R, G, Y, R}, 2},
      // A second green starts the sequence again rather than breaking it.
      {{G, G, Y, R}, 1},
      {{G, Y, G, Y, R}, 1},
      {{G, Y, R, R}, 1},
      {{G, Y, Y, R}, 0},
      {{G, R}, 0},
      {{Y, R}, 0},
      {{R, G, Y, R}, 1},
      // The starting tap scores nothing and leaves the counter awaiting green.
      {{I, G, Y, R}, 1},
      {{G, Y, I, R}, 0},
      {{G, I, Y, R}, 0},
      {{}, 0},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (TapType t : c.taps) trace += Name(t);
    SCOPED_TRACE(trace);
    // A new counter for each case keeps a half-finished sequence from running into the next one.
    TrafficLightsCounter counter;
    for (TapType t : c.taps) counter.OnTapScore(t);
    EXPECT_EQ(counter.Counted(), c.counted);
  }
}

TEST(TrafficLightsCounterTest, AResetForgetsTheCountAndTheSequenceBegun) {
  TrafficLightsCounter counter;
  // The first three taps count one; the last two leave a sequence that a single red would
  // complete.
  for (TapType t : {G, Y, R, G, Y}) counter.OnTapScore(t);
  ASSERT_EQ(counter.Counted(), 1);
  counter.Reset();
  EXPECT_EQ(counter.Counted(), 0);
  counter.OnTapScore(R);
  EXPECT_EQ(counter.Counted(), 0) << "the red finished a sequence begun before the reset";
  for (TapType t : {G, Y, R}) counter.OnTapScore(t);
  EXPECT_EQ(counter.Counted(), 1);
}

}  // namespace
