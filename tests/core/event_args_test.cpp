/*
 * Checks the tap counts computed from stored ones, with a different number in each field so that a
 * mix-up shows.
 */
#include "core/event_args.h"

#include <gtest/gtest.h>

namespace {

using EventArgs::PlayerLosingArgs;
using EventArgs::SessionEndedArgs;

PlayerLosingArgs WithCurrentRoadTaps(int green, int yellow, int red) {
  return PlayerLosingArgs({.greenTapsCurrentRoad = green, .yellowTapsCurrentRoad = yellow, .redTapsCurrentRoad = red});
}

TEST(EventArgsTest, DerivedTapCounts) {
  const PlayerLosingArgs losing = WithCurrentRoadTaps(5, 2, 1);
  // 2 yellow and 1 red make 3; the 5 green bring it to 8.
  EXPECT_EQ(losing.ImperfectTapsCurrentRoad(), 3);
  EXPECT_EQ(losing.TotalTapsCurrentRoad(), 8);

  const SessionEndedArgs ended(120, 7, 4);
  EXPECT_EQ(ended.Score(), 120);
  EXPECT_EQ(ended.GreenTaps(), 7);
  EXPECT_EQ(ended.ImperfectTaps(), 4);
  EXPECT_EQ(ended.TotalTaps(), 11);
}

}  // namespace
