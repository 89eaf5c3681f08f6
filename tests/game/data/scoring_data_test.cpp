/*
 * Checks how the scoring JSON becomes game rules and popup settings, and how a bad file is
 * refused. A known good document is built in memory, turned into text and passed through the same
 * reader for the good case and the broken ones, so the broken cases differ from it just by their
 * own edit. Two further tests use the shipped data folder: one reads its scoring values, the other
 * copies it without the scoring file and expects start-up to stop.
 */
#include "game/data/scoring_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/data_complaint.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

constexpr const char* File = "data/scoring.json";

Value Numbers(Value::Array numbers) { return Value(std::move(numbers)); }

// The baseline must stay valid: each broken case edits a copy and expects a complaint about that
// edit, so a second bad value here could be reported instead. A new required field has to be added
// here as well, or the reader would call it missing.
Value ValidScoring() {
  Value score = Value::MakeObject();
  // The three whole numbers differ from one another, so a reader that swapped two of these fields
  // would fail the comparisons below.
  score.Set("pointsForTap", 2);
  score.Set("extraPointsForGreatTap", 3);
  score.Set("greatStreakCap", 4);
  score.Set("popupOffset", Numbers({0, 1.5, 0}));
  score.Set("secondPopupOffset", Numbers({0.5, 2.5, -1}));
  score.Set("normalTapPopupText", "+1");
  score.Set("extraGreatTapPopupTexts", Value(Value::Array{"NICE", "GOOD"}));
  score.Set("maxStreakGreatTapPopupTexts", Value(Value::Array{"MAX"}));
  Value popup = Value::MakeObject();
  popup.Set("beforeDisappearTime", 0.3);
  popup.Set("disappearTime", 0.5);
  popup.Set("moveYSpeed", 1.5);
  popup.Set("increaseScaleAmount", 0.6);
  popup.Set("textColor", Numbers({1, 0.5, 0, 1}));
  popup.Set("textSize", 0.6);
  Value root = Value::MakeObject();
  root.Set("scoreManager", score);
  root.Set("scorePopup", popup);
  return root;
}

// Goes through JSON text rather than handing over the tree, so parsing is covered too. File is the
// name that complaints start with; the content comes from the text.
Game::ScoringData Read(const Value& root) { return Game::ReadScoringData(Engine::Json::Serialize(root), File); }

TEST(ScoringDataTest, AValidFileBecomesTheRulesAndThePopupsLook) {
  const Game::ScoringData data = Read(ValidScoring());
  EXPECT_EQ(data.rules.pointsForTap, 2);
  EXPECT_EQ(data.rules.extraPointsForGreatTap, 3);
  EXPECT_EQ(data.rules.greatStreakCap, 4);
  // Exact comparison works because 0.5, 2.5 and -1 have exact float forms; 0.6 has none, so the
  // text size is compared with a float tolerance.
  EXPECT_EQ(data.rules.secondPopupOffset, Engine::Vec3(0.5f, 2.5f, -1));
  EXPECT_EQ(data.rules.normalTapPopupText, "+1");
  EXPECT_EQ(data.rules.extraGreatTapPopupTexts, (std::vector<std::string>{"NICE", "GOOD"}));
  EXPECT_EQ(data.rules.maxStreakGreatTapPopupTexts, std::vector<std::string>{"MAX"});
  EXPECT_FLOAT_EQ(data.popupMotion.disappearTime, 0.5f);
  EXPECT_EQ(data.popupColor, Engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(data.popupTextSize, 0.6f);
}

TEST(ScoringDataTest, TheShippedFileMeetsWhatTheGameExpects) {
  const Game::ScoringData data = Game::LoadDesignerData(Game::LocateDataFolder()).scoring;
  // The reader already refuses a cap of 1, so 2 is the lowest value that can reach this line.
  EXPECT_GE(data.rules.greatStreakCap, 2);
  EXPECT_FALSE(data.rules.extraGreatTapPopupTexts.empty());
  EXPECT_FALSE(data.rules.maxStreakGreatTapPopupTexts.empty());
}

TEST(ScoringDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  // Returns a reference into the document, so Set changes the root itself. Find's result is
  // dereferenced unchecked, which is why the section must still exist when a case uses this.
  const auto score = [](Value& r) -> Value& { return *r.Find("scoreManager"); };
  const auto popup = [](Value& r) -> Value& { return *r.Find("scorePopup"); };
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[&](Value& r) { score(r).Set("greatStreakCap", 1); },
       "data/scoring.json: scoreManager.greatStreakCap: expected a whole number of at least 2"},
      {[&](Value& r) { score(r).Set("pointsForTap", 1.5); },
       "data/scoring.json: scoreManager.pointsForTap: expected a whole number"},
      {[&](Value& r) { score(r).Set("extraPointsForGreatTap", -1); },
       "data/scoring.json: scoreManager.extraPointsForGreatTap: expected a whole number of at least 0"},
      {[&](Value& r) { score(r).Set("popupOffset", Numbers({0, 1})); },
       "data/scoring.json: scoreManager.popupOffset: expected a list of 3 numbers"},
      {[&](Value& r) { score(r).Set("secondPopupOffset", Numbers({0, "up", 0})); },
       "data/scoring.json: scoreManager.secondPopupOffset[1]: expected a number"},
      {[&](Value& r) { score(r).Set("normalTapPopupText", ""); },
       "data/scoring.json: scoreManager.normalTapPopupText: expected text that is not empty"},
      {[&](Value& r) { score(r).Set("extraGreatTapPopupTexts", Value::MakeArray()); },
       "data/scoring.json: scoreManager.extraGreatTapPopupTexts: expected at least one text"},
      {[&](Value& r) { score(r).Set("maxStreakGreatTapPopupTexts", Value(Value::Array{"MAX", 7})); },
       "data/scoring.json: scoreManager.maxStreakGreatTapPopupTexts[1]: expected text"},
      {[&](Value& r) { score(r).Set("greatStreakCapp", 4); },
       "data/scoring.json: scoreManager.greatStreakCapp: unknown field"},
      {[&](Value& r) { popup(r).Set("disappearTime", 0); },
       "data/scoring.json: scorePopup.disappearTime: expected a number above 0"},
      {[&](Value& r) { popup(r).Set("increaseScaleAmount", -0.5); },
       "data/scoring.json: scorePopup.increaseScaleAmount: expected a number of at least 0"},
      {[&](Value& r) { popup(r).Set("textColor", Numbers({1, 1, 2, 1})); },
       "data/scoring.json: scorePopup.textColor[2]: expected a number of at most 1"},
      {[&](Value& r) { popup(r).Erase("textSize"); }, "data/scoring.json: scorePopup.textSize: missing"},
      {[](Value& r) { r.Erase("scorePopup"); }, "data/scoring.json: scorePopup: missing"},
  };
  // The whole complaint is compared, so the file, the path with its list index and the wording
  // must all match.
  for (const auto& c : cases) {
    // A fresh document per case keeps one break from leaking into the next, where the earlier
    // complaint could hide the expected one.
    Value root = ValidScoring();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

TEST(ScoringDataTest, AMissingScoringFileStopsStartUpNamingIt) {
  Testing::TempDir folder;
  // Copies the shipped folder except for the scoring file, so its absence is the one difference
  // from a folder that loads.
  for (const auto& entry : std::filesystem::directory_iterator(Game::LocateDataFolder())) {
    if (!entry.is_regular_file() || entry.path().filename() == Game::ScoringFile) continue;
    const Engine::ReadResult read = Engine::ReadFile(entry.path().string());
    // A failed copy ends the test here, since otherwise a second absent file could be the one
    // complained about.
    ASSERT_EQ(read.status, Engine::ReadStatus::Ok) << entry.path();
    ASSERT_TRUE(Engine::WriteFileAtomically(folder.File(entry.path().filename().string()), read.bytes).ok);
  }
  // The loader names the full path inside the temporary folder, unlike the reader tests above,
  // which pass in a short name.
  EXPECT_EQ(Complaint([&] { Game::LoadDesignerData(folder.Path()); }),
            folder.File(Game::ScoringFile) + ": file not found");
}

}  // namespace
