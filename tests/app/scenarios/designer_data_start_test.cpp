/*
 * Runs the game headless with a designer-data folder broken in one way, and expects exit code 1
 * and a single line on standard error naming the bad file. Each test builds the folder in a
 * temporary directory, points the game at it through an environment variable held by a guard
 * object, then calls RunGame with stderr captured. The variable belongs to the whole process, so
 * the guard has to live across that call and put the old value back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"
#include "game/data/data_folder.h"
#include "platform/storage/atomic_file.h"
#include "support/temp_dir.h"

namespace {

// Points the game at another designer-data folder for one test.
class DataFolderOverride {
 public:
  explicit DataFolderOverride(const std::string& folder) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(Game::DataFolderVariable)) previous = old;
    setenv(Game::DataFolderVariable, folder.c_str(), 1);
  }
  ~DataFolderOverride() {
    // An absent variable is removed again, since an empty value is not the same as none.
    if (previous)
      setenv(Game::DataFolderVariable, previous->c_str(), 1);
    else
      unsetenv(Game::DataFolderVariable);
  }
  DataFolderOverride(const DataFolderOverride&) = delete;
  DataFolderOverride& operator=(const DataFolderOverride&) = delete;

 private:
  std::optional<std::string> previous;
};

TEST(GameStartTest, UnusableDesignerDataStopsStartUpWithOneMessage) {
  Testing::TempDir designer, saves;
  // Valid JSON without the difficulty entry, so the message is about content and not parsing.
  ASSERT_TRUE(Engine::WriteFileAtomically(designer.File("road.json"), "{}").ok);
  DataFolderOverride override(designer.Path());
  CommandLine line;
  line.headless = true;
  line.frames = 1;
  line.dataDir = saves.File("settings");

  testing::internal::CaptureStderr();
  const int code = RunGame(line);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(printed, designer.File("road.json") + ": difficulty: missing\n");
  EXPECT_FALSE(std::filesystem::exists(line.dataDir)) << "the game stopped before anything else started";
}

// The fonts are designer data too: a face missing from the folder stops start-up the same way.
TEST(GameStartTest, AMissingFontStopsStartUpWithOneMessageNamingIt) {
  Testing::TempDir designer, saves;
  // A full copy leaves the removed font as the only fault.
  std::filesystem::copy(Game::LocateDataFolder(), designer.Path(), std::filesystem::copy_options::recursive);
  const std::string font = designer.Path() + "/fonts/Quicksand-Bold.ttf";
  ASSERT_TRUE(std::filesystem::remove(font));
  DataFolderOverride override(designer.Path());
  CommandLine line;
  line.headless = true;
  line.frames = 1;
  line.dataDir = saves.File("settings");

  testing::internal::CaptureStderr();
  const int code = RunGame(line);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), font + ": file not found\n");
  EXPECT_EQ(code, 1);
}

}  // namespace
