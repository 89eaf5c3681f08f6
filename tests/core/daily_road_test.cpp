#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "core/daily_road.h"
#include "core/road_seed.h"

namespace {

class DailyRoadTest : public ::testing::Test {
 protected:
  void TearDown() override { DailyRoad::SetToday(""); }
};

// Pinned: a change of these numbers gives every player a different road on that day than the
// players of an older build, and than the web build if only one of them changed.
TEST_F(DailyRoadTest, ADateHasTheSameSeedInEveryBuild) {
  EXPECT_EQ(DailyRoad::SeedOf("2026-12-24"), 0x3DFA2FE3304FB882ULL);
  EXPECT_EQ(DailyRoad::SeedOf("2026-12-25"), 0xA2F61269657B1155ULL);
}

// Dates a digit apart get seeds about half of whose bits differ, as unrelated seeds would.
TEST_F(DailyRoadTest, NeighbouringDatesHaveUnrelatedSeeds) {
  const auto january = [](int day) { return std::string(day < 10 ? "2027-01-0" : "2027-01-") + std::to_string(day); };
  std::set<std::uint64_t> seeds;
  for (int day = 1; day <= 31; ++day) {
    seeds.insert(DailyRoad::SeedOf(january(day)));
    if (day == 1) continue;
    const std::uint64_t differ = DailyRoad::SeedOf(january(day)) ^ DailyRoad::SeedOf(january(day - 1));
    EXPECT_GT(std::popcount(differ), 16) << january(day);
  }
  EXPECT_EQ(seeds.size(), 31u);
}

TEST_F(DailyRoadTest, OnlyDaysOfTheCalendarAreDates) {
  for (const char* date : {"2026-12-24", "2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31"})
    EXPECT_TRUE(DailyRoad::IsDate(date)) << date;
  for (const char* text : {"", "2026-12-4", "2026-12-240", "2026/12/24", "2026-13-01", "2026-00-10", "2026-04-31",
                           "2025-02-29", "1900-02-29", "0000-01-01", "2026-12-2x", "+026-12-24", " 2026-12-24"})
    EXPECT_FALSE(DailyRoad::IsDate(text)) << '"' << text << '"';
}

TEST_F(DailyRoadTest, TodayIsTheDevicesDayUnlessADayIsSet) {
  EXPECT_TRUE(DailyRoad::IsDate(DailyRoad::Today())) << DailyRoad::Today();
  DailyRoad::SetToday("2026-12-24");
  EXPECT_EQ(DailyRoad::Today(), "2026-12-24");
  DailyRoad::SetToday("");
  EXPECT_NE(DailyRoad::Today(), "2026-12-24");
}

// The date goes with the road laid from its seed: the chosen run's, and none for the next road.
TEST_F(DailyRoadTest, TheDateIsTheCurrentRoadsWhileItIsLaidFromTheDatesSeed) {
  RoadSeed::TakeForNewRoad();
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "");
  DailyRoad::ChooseForNextRun("2026-12-24");
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "") << "until the next road is laid";
  EXPECT_EQ(RoadSeed::TakeForNewRoad(), DailyRoad::SeedOf("2026-12-24"));
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "2026-12-24");
  RoadSeed::TakeForNewRoad();
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "") << "an ordinary road again";
  RoadSeed::ChooseForNextRoad(DailyRoad::SeedOf("2026-12-24"));
  RoadSeed::TakeForNewRoad();
  EXPECT_EQ(DailyRoad::OfCurrentRun(), "2026-12-24") << "a road laid again from the day's seed is the day's";
}

TEST_F(DailyRoadTest, TheShareTextNamesTheGameTheDayAndTheScore) {
  EXPECT_EQ(DailyRoad::ShareText("2026-12-24", 143), "Cornerline daily 2026-12-24: 143");
  EXPECT_EQ(DailyRoad::ShareText("2027-01-01", 0), "Cornerline daily 2027-01-01: 0");
}

}  // namespace
