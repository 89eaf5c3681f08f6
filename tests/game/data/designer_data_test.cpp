/*
 * Tests the reading of the road file, from single fields up to loading a whole folder. A small
 * valid document serves as the base: one test reads it as it is, and a table of edits breaks it in
 * one place at a time and compares the full complaint. Other tests load the shipped folder, and a
 * temporary folder whose road file is first absent and then malformed. Complaints arrive as
 * exceptions, which the shared helper turns into text.
 */
#include "game/data/designer_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/data_folder.h"
#include "game/data/designer_data_error.h"
#include "game/data/data_complaint.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;

// Passed to the reader next to the text, and expected at the start of each complaint in the table
// below.
constexpr const char* File = "data/road.json";

// A small road file that reads without complaint; each case breaks one thing in it.
Value ValidRoad() {
  // Takes the list by value so it can be moved into the object. Whole and fractional lengths may
  // be mixed, since each element becomes a Value of its own.
  auto sequence = [](bool isRandom, Value::Array segments) {
    Value s = Value::MakeObject();
    s.Set("isRandom", isRandom);
    s.Set("segments", Value(std::move(segments)));
    return s;
  };
  Value road = Value::MakeObject();
  road.Set("difficulty", "Hard");
  // The three lists have different sizes (2, 3 and 1), so a test can tell by size which one was
  // picked. The table of broken values also indexes into them, up to sequencesMedium[2],
  // sequencesEasy[1] and sequencesHard[0]; shortening a list here would make those edits reach
  // past its end.
  road.Set("sequencesEasy", Value(Value::Array{sequence(false, {12, 10}), sequence(true, {8, 16})}));
  road.Set("sequencesMedium",
           Value(Value::Array{sequence(false, {10}), sequence(true, {5, 9}), sequence(false, {4, 6.5})}));
  road.Set("sequencesHard", Value(Value::Array{sequence(true, {3, 5, 7})}));
  Value tiles = Value::MakeObject();
  tiles.Set("tileDisappearTime", 1);
  tiles.Set("dangeroadThreshold", 1.2);
  road.Set("tileManager", tiles);
  Value splitter = Value::MakeObject();
  splitter.Set("absoluteTapTolerance", 0.25);
  splitter.Set("relativeTapTolerance", 0.03);
  splitter.Set("testHangover", 0.6);
  road.Set("roadSplitter", splitter);
  Value fallings = Value::MakeObject();
  fallings.Set("betweenFallsTime", 0.05);
  road.Set("fallingManager", fallings);
  return road;
}

// Returns a reference into the document, so assigning to it edits the document itself. Nothing is
// checked: the value must be a list and the index must lie within it.
Value& At(Value& list, std::size_t index) { return (*list.AsArray())[index]; }

Game::RoadData Read(const Value& road) { return Game::ReadRoadData(Engine::Json::Serialize(road), File); }

using Testing::Complaint;

TEST(DesignerDataTest, AValidRoadFileBecomesTheRoadRecords) {
  const Game::RoadData road = Read(ValidRoad());
  EXPECT_EQ(road.difficulties.difficulty, Difficulties::Hard);
  // An ASSERT, because the next lines index up to 2 and must not run on a shorter list.
  ASSERT_EQ(road.difficulties.sequencesMedium.size(), 3u);
  EXPECT_TRUE(road.difficulties.sequencesMedium[1]->IsRandom);
  // Both 4 and 6.5 have exact float forms, so the lists can be compared with plain equality.
  EXPECT_EQ(road.difficulties.sequencesMedium[2]->Segments, (std::vector<float>{4, 6.5f}));
  // The difficulty is Hard and only the hard list has one entry, so a size of 1 shows that
  // Sequences() follows the chosen difficulty; Easy would give 2 and Medium 3.
  EXPECT_EQ(road.difficulties.Sequences().size(), 1u);
  EXPECT_FLOAT_EQ(road.tileDisappearTime, 1);
  EXPECT_FLOAT_EQ(road.dangeroadThreshold, 1.2f);
  EXPECT_FLOAT_EQ(road.absoluteTapTolerance, 0.25f);
  EXPECT_FLOAT_EQ(road.relativeTapTolerance, 0.03f);
}

TEST(DesignerDataTest, TheShippedFilesLoad) {
  const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  for (const SequenceList* list : {&data.road.difficulties.sequencesEasy, &data.road.difficulties.sequencesMedium,
                                   &data.road.difficulties.sequencesHard}) {
    EXPECT_GE(list->size(), 3u);
    bool random = false, fixed = false;
    // The conditional picks one of the two flags as a variable, not as a value, so the assignment
    // sets that flag. After the loop both are true only if the list held at least one sequence of
    // each kind.
    for (const auto& sequence : *list) (sequence->IsRandom ? random : fixed) = true;
    EXPECT_TRUE(random && fixed) << "every difficulty mixes random and fixed sequences";
  }
}

TEST(DesignerDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  // Each row holds an edit and the whole message it must cause. The path in the message counts
  // from 0: putting 0 into the first segment of the third medium sequence gives
  // sequencesMedium[2].segments[0]. Rows for misspelt names add the wrong name and leave the right
  // one in place, so the unknown field is the only fault. The length 1e40 is too large for a float
  // and must be stopped by the limit of 1000. The value -2.6 lies just under its lower limit of
  // -2.5.
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[](Value& r) { r.Erase("difficulty"); }, "data/road.json: difficulty: missing"},
      {[](Value& r) { r.Set("difficulty", "Nightmare"); },
       "data/road.json: difficulty: expected one of Easy, Medium, Hard"},
      {[](Value& r) { r.Set("difficulty", 1); }, "data/road.json: difficulty: expected one of Easy, Medium, Hard"},
      {[](Value& r) { r.Set("sequencesHard", Value::MakeObject()); }, "data/road.json: sequencesHard: expected a list"},
      {[](Value& r) { r.Set("sequencesEasy", Value::MakeArray()); },
       "data/road.json: sequencesEasy: expected at least one sequence"},
      {[](Value& r) { At(*r.Find("sequencesMedium"), 1) = 7; },
       "data/road.json: sequencesMedium[1]: expected an object"},
      {[](Value& r) { At(*At(*r.Find("sequencesMedium"), 2).Find("segments"), 0) = 0; },
       "data/road.json: sequencesMedium[2].segments[0]: expected a number above 0"},
      {[](Value& r) { At(*At(*r.Find("sequencesMedium"), 2).Find("segments"), 1) = -4; },
       "data/road.json: sequencesMedium[2].segments[1]: expected a number above 0"},
      {[](Value& r) { At(*At(*r.Find("sequencesEasy"), 0).Find("segments"), 1) = "10"; },
       "data/road.json: sequencesEasy[0].segments[1]: expected a number"},
      {[](Value& r) { At(*At(*r.Find("sequencesEasy"), 0).Find("segments"), 1) = 1e40; },
       "data/road.json: sequencesEasy[0].segments[1]: expected a number of at most 1000"},
      {[](Value& r) { At(*r.Find("sequencesHard"), 0).Set("segments", Value::MakeArray()); },
       "data/road.json: sequencesHard[0].segments: expected at least one length"},
      {[](Value& r) { At(*r.Find("sequencesHard"), 0).Erase("segments"); },
       "data/road.json: sequencesHard[0].segments: missing"},
      {[](Value& r) { At(*r.Find("sequencesEasy"), 1).Set("isRandom", "yes"); },
       "data/road.json: sequencesEasy[1].isRandom: expected true or false"},
      // A misspelt name is reported as itself, not as the field it was meant to be.
      {[](Value& r) { At(*r.Find("sequencesEasy"), 1).Set("isRandon", true); },
       "data/road.json: sequencesEasy[1].isRandon: unknown field"},
      {[](Value& r) { r.Set("sequencesMediun", Value::MakeArray()); }, "data/road.json: sequencesMediun: unknown field"},
      {[](Value& r) { r.Find("tileManager")->Set("tileDisappearTime", -1); },
       "data/road.json: tileManager.tileDisappearTime: expected a number of at least 0"},
      {[](Value& r) { r.Find("tileManager")->Set("dangeroadThreshold", nullptr); },
       "data/road.json: tileManager.dangeroadThreshold: expected a number"},
      {[](Value& r) { r.Find("roadSplitter")->Set("absoluteTapTolerance", 3); },
       "data/road.json: roadSplitter.absoluteTapTolerance: expected a number of at most 2.5"},
      {[](Value& r) { r.Find("roadSplitter")->Erase("relativeTapTolerance"); },
       "data/road.json: roadSplitter.relativeTapTolerance: missing"},
      {[](Value& r) { r.Erase("roadSplitter"); }, "data/road.json: roadSplitter: missing"},
      {[](Value& r) { r.Find("roadSplitter")->Set("testHangover", -2.6); },
       "data/road.json: roadSplitter.testHangover: expected a number of at least -2.5"},
      {[](Value& r) { r.Find("fallingManager")->Erase("betweenFallsTime"); },
       "data/road.json: fallingManager.betweenFallsTime: missing"},
      {[](Value& r) { r = Value::MakeArray(); }, "data/road.json: expected an object"},
  };
  for (const auto& c : cases) {
    Value road = ValidRoad();
    // The edit may replace the root altogether, as the last row does, so it gets the document
    // itself by reference.
    c.breakIt(road);
    EXPECT_EQ(Complaint([&] { Read(road); }), c.complaint);
  }
}

TEST(DesignerDataTest, AFileThatCannotBeReadIsNamed) {
  Testing::TempDir folder;
  const std::string path = folder.File("road.json");
  // The folder is empty, so no data file can be found at all; the expected text therefore also
  // fixes that road.json is the first one asked for.
  EXPECT_EQ(Complaint([&] { Game::LoadDesignerData(folder.Path()); }), path + ": file not found");

  // The column counts from 1: four spaces, the quoted name in columns 5 to 19, the colon in 20,
  // the opening bracket in 22, and the closing bracket after the stray comma in 28. The write is
  // asserted, since a failed one would only bring back the "file not found" complaint.
  ASSERT_TRUE(Engine::WriteFileAtomically(path, "{\n    \"difficulty\": \"Easy\",\n    \"sequencesEasy\": [1, 2,]\n}").ok);
  EXPECT_EQ(Complaint([&] { Game::LoadDesignerData(folder.Path()); }),
            path + ": not valid JSON: unexpected character ']' at line 3, column 28");
}

}  // namespace
