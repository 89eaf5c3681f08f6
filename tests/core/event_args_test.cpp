#include "core/event_args.h"

#include <gtest/gtest.h>

namespace {

using EventArgs::PlayerLosingArgs;
using EventArgs::SessionEndedArgs;

PlayerLosingArgs WithCurrentRoadTaps(int green, int yellow, int red) {
  return {false, 0, 0, 0, false, 0, 0, 0, 0, false, green, yellow, red, 0};
}

TEST(EventArgsTest, DerivedTapCounts) {
  const PlayerLosingArgs losing = WithCurrentRoadTaps(5, 2, 1);
  EXPECT_EQ(losing.ImperfectTapsCurrentRoad(), 3);
  EXPECT_EQ(losing.TotalTapsCurrentRoad(), 8);

  const SessionEndedArgs ended(120, 7, 4);
  EXPECT_EQ(ended.Score(), 120);
  EXPECT_EQ(ended.GreenTaps(), 7);
  EXPECT_EQ(ended.ImperfectTaps(), 4);
  EXPECT_EQ(ended.TotalTaps(), 11);
}

// The constructor takes its values in another order than the fields are declared in, so every
// value is made distinct and each bool is set alone once.
TEST(EventArgsTest, PlayerLosingArgsKeepsEachValueInItsField) {
  struct Flags {
    bool revived, dangeroadCreated, bestScoreBeaten;
  };
  for (Flags f : {Flags{true, false, false}, Flags{false, true, false}, Flags{false, false, true}}) {
    const PlayerLosingArgs args(f.revived, 1, 2, 3, f.dangeroadCreated, 4, 5, 6, 7, f.bestScoreBeaten, 8, 9, 10, 11);
    EXPECT_EQ(args.IsRevived(), f.revived);
    EXPECT_EQ(args.PlayerScoreCurrentRoad(), 1);
    EXPECT_EQ(args.ImperfectTapsMaxStreak(), 2);
    EXPECT_EQ(args.GreenTapsMaxStreak(), 3);
    EXPECT_EQ(args.WasDangeroadCreated(), f.dangeroadCreated);
    EXPECT_EQ(args.DangeroadTaps(), 4);
    EXPECT_EQ(args.DangeroadTapsMaxStreak(), 5);
    EXPECT_EQ(args.HyperModeTaps(), 6);
    EXPECT_EQ(args.HyperModeTapsMaxStreak(), 7);
    EXPECT_EQ(args.IsBestScoreBeaten(), f.bestScoreBeaten);
    EXPECT_EQ(args.GreenTapsCurrentRoad(), 8);
    EXPECT_EQ(args.YellowTapsCurrentRoad(), 9);
    EXPECT_EQ(args.RedTapsCurrentRoad(), 10);
    EXPECT_EQ(args.TrafficLightCountCurrentRoad(), 11);
  }
}

}  // namespace
