/*
 * Checks how the data folder is chosen and created. The path comes from the override first, then
 * the XDG folder, then the home folder, and is empty when none is given. Ensure works on that same
 * path and reports either the folder or a reason.
 */
#include "platform/storage/app_data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/storage/storage_test_support.h"
#include "support/temp_dir.h"

namespace {

using Engine::AppDataFolder;

TEST(AppDataFolder, CommandLineThenXdgThenHome) {
  struct Case {
    const char* overrideFolder;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/custom/dir", "/xdg", "/home/ana", "/custom/dir"},
      {"relative/dir", "/xdg", "/home/ana", "relative/dir"},
      {"", "/xdg", "/home/ana", "/xdg/cornerline"},
      {"", "/xdg/", "/home/ana", "/xdg/cornerline"},
      {"", "relative", "/home/ana", "/home/ana/.local/share/cornerline"},  // XDG says: ignore
      {"", "", "/home/ana/", "/home/ana/.local/share/cornerline"},
      {"", "", "", ""},
  };
  // An empty override counts as none, and a slash at the end is not doubled: "/xdg/" still gives
  // "/xdg/cornerline".
  for (const Case& c : cases) {
    AppDataFolder folder({c.xdgDataHome, c.home});
    folder.SetOverride(c.overrideFolder);
    EXPECT_EQ(folder.Path(), c.expected) << c.overrideFolder << " | " << c.xdgDataHome << " | " << c.home;
  }
}

TEST(AppDataFolder, EnsureCreatesTheFolderOrSaysWhy) {
  Testing::TempDir dir;
  AppDataFolder folder({dir.File("xdg"), "/unused"});
  const AppDataFolder::Result made = folder.Ensure();
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_EQ(made.path, dir.File("xdg/cornerline"));
  struct stat info {};
  EXPECT_EQ(stat(made.path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));

  // A plain file stands where the parent folder would have to be.
  Testing::WriteBytes(dir.File("file"), "x");
  folder.SetOverride(dir.File("file/data"));
  EXPECT_EQ(folder.Ensure().error, "Not a directory");

  // Assigning a new object drops the override set above too, which leaves no source at all.
  folder = AppDataFolder({"", ""});
  const AppDataFolder::Result none = folder.Ensure();
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
}

}  // namespace
