/*
 * Exercises DailyBestScores as the app uses it: built from a path and a writer, it reads the file
 * at once, answers from memory and writes after a Record. Opening a second object on the same path
 * stands for the next start of the app. Damaged files are planted directly, past the writer, to
 * see that the old bytes are kept and the bests start empty. The reasons for a refusal are checked
 * on FromText alone, which needs no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "scoring/daily_best_scores.h"
#include "support/temp_dir.h"

namespace {

using Engine::LogLevel;
using Bests = DailyBestScores::Bests;

class DailyBestScoresTest : public ::testing::Test {
 protected:
  Engine::LogCapture log;
  Testing::TempDir folder;
  Engine::FileWriter writer{Engine::FileWriter::Mode::Immediate};
  // Built from folder, which therefore has to be declared above it.
  const std::string path = DailyBestScores::PathIn(folder.Path());

  // The bests as the app reads them at its start.
  DailyBestScores Open() { return DailyBestScores(path, writer); }
  void WriteFile(const std::string& text) const { ASSERT_TRUE(Engine::WriteFileAtomically(path, text).ok); }
  // Gives full paths and not bare names, because the log line quotes the full path and the files
  // are read back through it.
  std::vector<std::string> FilesAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("daily.json.damaged-")) names.push_back(entry.path());
    return names;
  }
};

// A day's first score is its best even when it is 0, yet only a score above the best before it
// (none counts as 0) is a new best; a lower or equal one leaves the day as it was.
TEST_F(DailyBestScoresTest, EachDayKeepsItsBestAcrossStarts) {
  {
    DailyBestScores bests = Open();
    EXPECT_EQ(bests.BestOn("2026-12-24"), std::nullopt);
    // The 0 is recorded but is no new best, as it does not beat the 0 that an empty day counts as.
    // Hence false here while BestOn changes from nullopt to 0.
    EXPECT_FALSE(bests.Record("2026-12-24", 0));
    EXPECT_EQ(bests.BestOn("2026-12-24"), 0);
    EXPECT_TRUE(bests.Record("2026-12-24", 143));
    EXPECT_FALSE(bests.Record("2026-12-24", 143));
    EXPECT_FALSE(bests.Record("2026-12-24", 60));
    EXPECT_TRUE(bests.Record("2026-12-23", 12));
    EXPECT_TRUE(bests.Record("2026-12-24", 150));
  }
  // Compared byte for byte: the days stand in date order although the 24th was recorded before the
  // 23rd, and of the 24th only its highest score is left.
  EXPECT_EQ(Engine::ReadFile(path).bytes,
            "{\n    \"version\": 1,\n    \"best\": {\n"
            "        \"2026-12-23\": 12,\n        \"2026-12-24\": 150\n    }\n}\n");
  EXPECT_EQ(Open().All(), (Bests{{"2026-12-23", 12}, {"2026-12-24", 150}}));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

// Two months of days: the oldest goes as a new one comes, whatever order the days came in.
TEST_F(DailyBestScoresTest, OnlyTheLatestDaysAreKept) {
  DailyBestScores bests = Open();
  // Months of 28 days keep the dates valid: day 69 is month 1 + 69 / 28 = 3 and day 1 + 69 % 28 =
  // 14, so 2027-03-14. The first date left is 2027-01-11, day 10, so days 0 to 9 were dropped and
  // 60 remain.
  for (int day = 0; day < 70; ++day) {
    const int month = 1 + day / 28, dayOfMonth = 1 + day % 28;
    const std::string date = "2027-0" + std::to_string(month) + "-" + (dayOfMonth < 10 ? "0" : "") +
                             std::to_string(dayOfMonth);
    bests.Record(date, day);
  }
  ASSERT_EQ(bests.All().size(), DailyBestScores::KeptDates);
  EXPECT_EQ(bests.All().begin()->first, "2027-01-11");
  EXPECT_EQ(bests.All().rbegin()->first, "2027-03-14");
  EXPECT_EQ(Open().All(), bests.All());
}

TEST_F(DailyBestScoresTest, ADamagedFileIsKeptAsideWithOneLineAndTheBestsStartAfresh) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{\"version\": 1, \"best\": {"},
      {"a list", "[]"},
      {"empty", ""},
      {"no version", "{\"best\": {}}"},
      {"a later version", "{\"version\": 2, \"best\": {}}"},
      {"no bests", "{\"version\": 1}"},
      {"bests as a list", "{\"version\": 1, \"best\": [143]}"},
      {"not a day", "{\"version\": 1, \"best\": {\"2026-02-30\": 143}}"},
      {"a score as text", "{\"version\": 1, \"best\": {\"2026-12-24\": \"143\"}}"},
      {"a negative score", "{\"version\": 1, \"best\": {\"2026-12-24\": -1}}"},
      {"a fraction", "{\"version\": 1, \"best\": {\"2026-12-24\": 14.3}}"},
  };
  for (const auto& [name, text] : cases) {
    // Clears away what the case before set aside, or the count of one below would fail from the
    // second case on.
    for (const std::string& aside : FilesAside()) std::filesystem::remove(aside);
    WriteFile(text);
    // The log is emptied before Open, since the damage is reported while the object is being
    // built.
    log.Clear();
    DailyBestScores bests = Open();
    const std::vector<std::string> aside = FilesAside();
    ASSERT_EQ(aside.size(), 1u) << name;
    EXPECT_EQ(Engine::ReadFile(aside[0]).bytes, text) << name;
    EXPECT_TRUE(bests.All().empty()) << name;
    ASSERT_EQ(log.Lines().size(), 1u) << name;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << name;
    const std::string& line = log.Lines()[0].text;
    EXPECT_TRUE(line.starts_with("Daily bests \"" + path + "\" are damaged (")) << line;
    EXPECT_TRUE(line.ends_with("); kept it as \"" + aside[0] + "\" and started them afresh")) << line;
    // After the damage the path is free again, and the next Record writes a file there. Index 0 is
    // the alternative with the bests; a refusal would come back as a string.
    bests.Record("2026-12-24", 5);
    EXPECT_EQ(DailyBestScores::FromText(Engine::ReadFile(path).bytes).index(), 0u) << name << ": written afresh";
  }
}

// The part before the colon leads to the faulty entry. 2026-02-30 has the right shape but is no
// day of the calendar, so it gets the same reason as a badly written date.
TEST_F(DailyBestScoresTest, TheReasonNamesWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"version\": 1, \"best\": {\"2026-02-30\": 143}}", "best.2026-02-30: expected a date written YYYY-MM-DD"},
      {"{\"version\": 1, \"best\": {\"2026-12-24\": -1}}", "best.2026-12-24: expected a score from 0 to 2147483647"},
      {"{\"version\": 3, \"best\": {}}", "version: expected 1"},
      {"{\"version\": 1}", "best: missing"},
  };
  for (const auto& [text, reason] : cases) {
    const auto read = DailyBestScores::FromText(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
    EXPECT_EQ(std::get<std::string>(read), reason);
  }
}

// Another copy of the game holds the folder: its file is read and never written, damaged or not.
TEST_F(DailyBestScoresTest, ACopyThatDoesNotHoldTheFolderLeavesTheFileAlone) {
  Engine::FileWriter discarding{Engine::FileWriter::Mode::Discard};
  WriteFile("{\"version\": 1, \"best\": {\"2026-12-24\": 143}}");
  DailyBestScores bests(path, discarding);
  EXPECT_EQ(bests.BestOn("2026-12-24"), 143);
  // True, because 200 beats the 143 in memory; only the write is discarded, so the file keeps its
  // old bytes.
  EXPECT_TRUE(bests.Record("2026-12-24", 200));
  EXPECT_EQ(Engine::ReadFile(path).bytes, "{\"version\": 1, \"best\": {\"2026-12-24\": 143}}");

  // Written past the discarding writer, so the next object does meet a damaged file.
  WriteFile("[]");
  log.Clear();
  DailyBestScores damaged(path, discarding);
  EXPECT_TRUE(FilesAside().empty());
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Daily bests \"" + path +
                                     "\" are damaged (the top level is not an object); started them afresh and will "
                                     "leave the file as it is"});
}

}  // namespace
