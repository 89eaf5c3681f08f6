/*
 * Tests the reading of the runner's movement stats and of the probe distances used around the
 * runner. The stats tests pin the shipped numbers, break a valid document one field at a time, and
 * load a folder in which the stats file is absent. The probes are checked from literal JSON texts
 * instead of edited documents. A refusal is compared as the complete message, with file and field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/character_stats.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/designer_data_error.h"
#include "game/data/data_complaint.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;

constexpr const char* File = "data/character_stats.json";

Value ValidStats() {
  Value stats = Value::MakeObject();
  stats.Set("baseSpeed", 5);
  stats.Set("baseAcceleration", 2.25);
  stats.Set("speedIncreaseForTap", 0.5);
  stats.Set("beforeSpeedRecoveryDelay", 0.075);
  stats.Set("speedRecoveryTime", 0.25);
  stats.Set("maxSpeedIncreaseStreak", 4);
  return stats;
}

using Testing::Complaint;

TEST(PlayerStatsDataTest, TheShippedStatsAreTheOnesTheRunnerWasTunedWith) {
  const CharacterStats stats = Game::LoadDesignerData(Game::LocateDataFolder()).characterStats;
  EXPECT_EQ(stats.BaseSpeed(), 5.0f);
  EXPECT_EQ(stats.BaseAcceleration(), 2.25f);
  EXPECT_EQ(stats.SpeedIncreaseForTap(), 0.5f);
  // This is an exact comparison, although 0.075 has no exact binary form: it holds as long as the
  // number in the file is narrowed to the same float as the literal.
  EXPECT_EQ(stats.BeforeSpeedRecoveryDelay(), 0.075f);
  EXPECT_EQ(stats.SpeedRecoveryTime(), 0.25f);
  EXPECT_EQ(stats.MaxSpeedIncreaseStreak(), 4.0f);
}

TEST(PlayerStatsDataTest, ABadValueStopsStartUpNamingTheFileAndTheField) {
  struct Case {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  };
  // The limits differ by field: a delay may be 0 but not negative, while the base speed must stay
  // above 0. The value 1e-50 is smaller than the smallest positive float, so it turns into 0 when
  // narrowed, and the check has to look at the narrowed number.
  const std::vector<Case> cases = {
      {[](Value& s) { s.Set("baseSpeed", 0); }, "data/character_stats.json: baseSpeed: expected a number above 0"},
      // Above 0 as written, but 0 as the float the game runs on.
      {[](Value& s) { s.Set("baseSpeed", 1e-50); }, "data/character_stats.json: baseSpeed: expected a number above 0"},
      {[](Value& s) { s.Erase("speedRecoveryTime"); }, "data/character_stats.json: speedRecoveryTime: missing"},
      {[](Value& s) { s.Set("baseAcceleration", "fast"); },
       "data/character_stats.json: baseAcceleration: expected a number"},
      {[](Value& s) { s.Set("beforeSpeedRecoveryDelay", -0.1); },
       "data/character_stats.json: beforeSpeedRecoveryDelay: expected a number of at least 0"},
      {[](Value& s) { s.Set("maxSpeedIncreaseStreek", 4); },
       "data/character_stats.json: maxSpeedIncreaseStreek: unknown field"},
      {[](Value& s) { s = Value::MakeArray(); }, "data/character_stats.json: expected an object"},
  };
  for (const Case& c : cases) {
    Value stats = ValidStats();
    c.breakIt(stats);
    EXPECT_EQ(Complaint([&] { Game::ReadCharacterStats(Engine::Json::Serialize(stats), File); }), c.complaint);
  }
}

TEST(PlayerStatsDataTest, AMissingStatsFileIsNamed) {
  Testing::TempDir folder;
  // The road file is asked for before the stats file, so a valid copy of it is put in the folder
  // first; without it the complaint would name the road file. The two asserts make sure the copy
  // really exists.
  const std::string source = Game::LocateDataFolder() + "/" + Game::RoadFile;
  const Engine::ReadResult road = Engine::ReadFile(source);
  ASSERT_EQ(road.status, Engine::ReadStatus::Ok);
  ASSERT_TRUE(Engine::WriteFileAtomically(folder.File(Game::RoadFile), road.bytes).ok);
  // Rests on the order of loading: the stats file must be the first absent file reached after the
  // road file. Loading another file between the two would change the name expected here.
  EXPECT_EQ(Complaint([&] { Game::LoadDesignerData(folder.Path()); }),
            folder.File(Game::CharacterStatsFile) + ": file not found");
}

TEST(PlayerStatsDataTest, RunnerProbesAreReadAndChecked) {
  // The middle height is larger than the height here and the text is still accepted, so the reader
  // sets no order between the two.
  const char* text = R"({"probes": {"frontReach": 0.3, "backReach": 0.2, "sideReach": 0.15, "height": 0.5,
                                    "middleHeight": 1}})";
  const Game::RunnerProbes probes = Game::ReadRunnerProbes(text, "data/runner.json");
  EXPECT_FLOAT_EQ(probes.frontReach, 0.3f);
  EXPECT_FLOAT_EQ(probes.backReach, 0.2f);
  EXPECT_FLOAT_EQ(probes.middleHeight, 1);

  struct Case {
    const char* text;
    std::string complaint;
  };
  // Each text is complete apart from its one fault, so the order in which fields are checked does
  // not matter. The rows also show that a reach may be 0 while the height may not.
  const Case cases[] = {
      {R"({})", "data/runner.json: probes: missing"},
      {R"({"probes": {"frontReach": -1, "backReach": 0, "sideReach": 0, "height": 1, "middleHeight": 1}})",
       "data/runner.json: probes.frontReach: expected a number of at least 0"},
      {R"({"probes": {"frontReach": 0, "backReach": 0, "sideReach": 0, "height": 0, "middleHeight": 1}})",
       "data/runner.json: probes.height: expected a number above 0"},
      {R"({"probes": {"frontReach": 0, "backReach": 0, "sideReach": 0, "height": 1, "middleHeight": 1, "x": 1}})",
       "data/runner.json: probes.x: unknown field"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Complaint([&] { Game::ReadRunnerProbes(c.text, "data/runner.json"); }), c.complaint);
}

}  // namespace
