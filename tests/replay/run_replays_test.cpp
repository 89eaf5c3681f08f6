/*
 * Runs RunReplays against a temporary folder and judges it by two outcomes: which files are left
 * there and which lines were logged. A saved run is read back through ReplayFileRead, while
 * damaged files are planted first and then met by CheckSavedBestRun. The writer decides what may
 * happen to a damaged file: with an Immediate one it is set aside, with a Discard one it stays in
 * place.
 */
#include "replay/run_replays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "replay/replay_file.h"
#include "support/temp_dir.h"

namespace {

// Sorted, because directory_iterator gives its entries in no fixed order.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RunReplaysTest : public testing::Test {
 protected:
  // A failed ASSERT_TRUE returns from Put alone: the test is marked failed, but its body goes on.
  void Put(const std::string& text) { ASSERT_TRUE(Engine::WriteFileAtomically(path, text).ok); }

  // path is computed from folder, and members are built in the order declared, so folder has to
  // stay above it.
  Testing::TempDir folder;
  std::string path = RunReplays::BestRunPathIn(folder.Path());
  Engine::FileWriter writer{Engine::FileWriter::Mode::Immediate};
  Engine::LogCapture log;
};

TEST_F(RunReplaysTest, ABestRunIsSavedWhereTheGameReadsItBack) {
  RunReplays replays(path, writer);
  replays.SaveBestRun({.roadSeed = 7, .taps = {3, 90}, .score = 12, .frames = 200});
  const ReplayFileRead read = ReplayFileRead::From(path);
  ASSERT_TRUE(read.replay) << read.problem;
  EXPECT_EQ(read.replay->taps, (std::vector<std::uint32_t>{3, 90}));
  replays.CheckSavedBestRun();
  EXPECT_TRUE(log.Lines().empty());
}

// The player's file is never lost: it is renamed aside, with one line naming it and the fault.
TEST_F(RunReplaysTest, ADamagedBestRunIsKeptAsideWithOneLine) {
  // This parses as JSON, but a bare 7 is refused for roadSeed, so the fault names the field and
  // not the syntax.
  Put("{\"version\": 1, \"roadSeed\": 7}");
  RunReplays(path, writer).CheckSavedBestRun();
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
  EXPECT_TRUE(line.starts_with("Best run \"" + path + "\" is damaged (roadSeed: expected a 64-bit number"))
      << line;
  EXPECT_NE(line.find("; kept it as \"" + path + ".damaged-"), std::string::npos) << line;
  const std::vector<std::string> entries = Entries(folder.Path());
  // A single entry shows a rename and not a copy: nothing is left under the plain name.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].starts_with("bestRun.json.damaged-")) << entries[0];
}

// Another copy of the game holds the folder: its file is its own to mend.
TEST_F(RunReplaysTest, ADamagedBestRunOfAFolderHeldElsewhereIsLeftAsItIs) {
  Put("not json");
  Engine::FileWriter discarding(Engine::FileWriter::Mode::Discard);
  RunReplays replays(path, discarding);
  replays.CheckSavedBestRun();
  // The save is dropped too: one log line and one file under its old name have to cover both
  // calls.
  replays.SaveBestRun({.score = 1});
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_TRUE(line.starts_with("Best run \"" + path + "\" is damaged (not valid JSON: ")) << line;
  EXPECT_TRUE(line.ends_with("); left as it is")) << line;
  EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"bestRun.json"});
}

TEST_F(RunReplaysTest, WithoutAFolderNothingIsWritten) {
  RunReplays replays;
  replays.CheckSavedBestRun();
  replays.SaveBestRun({.score = 1});
  EXPECT_TRUE(Entries(folder.Path()).empty());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
