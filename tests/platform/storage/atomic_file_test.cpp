/*
 * Checks the file operations on real files in a temporary folder: replacing, reading, moving or
 * copying aside, removing, and clearing leftover temporaries. The tests look at the result and
 * also at the folder's listing, so a stray temporary or a lost file shows up. Failures are
 * provoked with folders in the way, missing parents and a simulated full disk. Expected error
 * texts are the system's own messages, except for the size limit of ReadFile.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "platform/storage/storage_test_support.h"
#include "support/temp_dir.h"

namespace {

using namespace Engine;
using Testing::FolderEntries;
using Testing::ReadBytes;
using Testing::WriteBytes;

class AtomicFileTest : public ::testing::Test {
 protected:
  Testing::TempDir dir;
  // Built from dir, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::string path = dir.File("data.json");
};

// Both replacements, the one that waits for the device and the one that does not.
using Replace = FileResult (*)(const std::string&, std::string_view);
// The tests that loop over this table hold both functions to the same results and the same error
// texts.
constexpr Replace Replacements[] = {&WriteFileAtomically, &ReplaceFileWithoutFlush};

TEST_F(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  for (const Replace write : Replacements) {
    ASSERT_TRUE(write(path, "a much longer first version").ok);
    // The length is given because the text has a NUL inside: 5 + 1 + 6 + 1 = 13 bytes. It is also
    // shorter than the first version, so a tail of old bytes would show.
    const std::string second("short\0binary\xFF", 13);
    ASSERT_TRUE(write(path, second).ok);
    const ReadResult read = ReadFile(path);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, second);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.json"});
    ASSERT_TRUE(write(path, "").ok);
    EXPECT_EQ(ReadFile(path).bytes, "");
  }
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
  WriteBytes(dir.File("file"), "12345");
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
  // A path that runs through a plain file counts as missing, not unreadable. The limit is
  // inclusive: the 5 bytes of "file" pass with a limit of 5 and fail with 4.
  struct Case {
    std::string path;
    std::size_t maxBytes;
    ReadStatus status;
    const char* error;
  } cases[] = {
      {dir.File("nothing"), 100, ReadStatus::Missing, "No such file or directory"},
      {dir.File("file/under-a-file"), 100, ReadStatus::Missing, "Not a directory"},
      {dir.File("folder"), 100, ReadStatus::Unreadable, "Is a directory"},
      {dir.File("file"), 4, ReadStatus::TooLarge, "larger than 4 bytes"},
      {dir.File("file"), 5, ReadStatus::Ok, ""},
  };
  for (const Case& c : cases) {
    const ReadResult read = ReadFile(c.path, c.maxBytes);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_EQ(read.ok, c.status == ReadStatus::Ok) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
    // A failed read hands back no bytes, not even the first part of a file that is too large.
    EXPECT_EQ(read.bytes, read.ok ? "12345" : "") << c.path;
  }
}

TEST_F(AtomicFileTest, FailedWriteKeepsOldBytesAndCleansUp) {
  ASSERT_EQ(mkdir(dir.File("taken").c_str(), 0755), 0);
  for (const Replace write : Replacements) {
    WriteBytes(path, "old contents");
    {
      // The inner block ends the simulated full disk before the checks and the next writes, which
      // need a working one.
      Testing::FullDisk full;
      const FileResult written = write(path, "new contents");
      EXPECT_FALSE(written.ok);
      EXPECT_EQ(written.error, "File too large");
    }
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"data.json", "taken"}));

    // A folder in the way of the rename: the temporary file is written, then removed.
    const FileResult written = write(dir.File("taken"), "x");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "Is a directory");
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"data.json", "taken"}));

    // Writing does not create missing parents; that is left to EnsureFolder.
    EXPECT_EQ(write(dir.File("no/such/folder/file"), "x").error, "No such file or directory");
  }
}

TEST_F(AtomicFileTest, EnsureFolderCreatesParents) {
  EXPECT_TRUE(EnsureFolder(dir.File("a/b/c/")).ok);
  // The folder exists by now, with or without the slash at the end, and that counts as success.
  EXPECT_TRUE(EnsureFolder(dir.File("a/b/c")).ok);
  EXPECT_TRUE(WriteFileAtomically(dir.File("a/b/c/file"), "x").ok);
  WriteBytes(dir.File("plain"), "x");
  EXPECT_EQ(EnsureFolder(dir.File("plain")).error, "Not a directory");
  EXPECT_EQ(EnsureFolder(dir.File("plain/sub")).error, "Not a directory");
  EXPECT_FALSE(EnsureFolder("").ok);
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwrites) {
  const std::string base = path + ".corrupt-20261222-120000";
  // The first numbered name is taken in advance, so the three moves must end up at the bare name,
  // "-2" and "-3", stepping over "-1".
  WriteBytes(base + "-1", "someone else's file");
  std::vector<std::string> moved;
  for (const char* contents : {"first", "second", "third"}) {
    // The move before took the file away, so each round has to write it again.
    WriteBytes(path, contents);
    const MoveResult result = MoveAside(path, "corrupt", "20261222-120000");
    ASSERT_TRUE(result.ok) << result.error;
    moved.push_back(result.newPath);
  }
  EXPECT_EQ(moved, (std::vector<std::string>{base, base + "-2", base + "-3"}));
  EXPECT_EQ(ReadBytes(base), "first");
  EXPECT_EQ(ReadBytes(base + "-1"), "someone else's file");
  EXPECT_EQ(ReadBytes(base + "-2"), "second");
  EXPECT_EQ(ReadBytes(base + "-3"), "third");
  EXPECT_EQ(ReadFile(path).status, ReadStatus::Missing);

  // Without a stamp argument the name comes from the clock, so just its shape can be checked.
  WriteBytes(path, "now");
  const MoveResult stamped = MoveAside(path, "corrupt");
  ASSERT_TRUE(stamped.ok);
  // "<path>.corrupt-YYYYMMDD-HHMMSS": the time of day in the name tells the player when.
  const std::string prefix = path + ".corrupt-";
  ASSERT_TRUE(stamped.newPath.starts_with(prefix)) << stamped.newPath;
  const std::string stamp = stamped.newPath.substr(prefix.size());
  // 8 digits of date, a hyphen at index 8 and 6 digits of time make 15 characters. The cast below
  // is needed because isdigit is undefined for negative char values.
  ASSERT_EQ(stamp.size(), 15u) << stamp;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    EXPECT_TRUE(i == 8 ? stamp[i] == '-' : std::isdigit(static_cast<unsigned char>(stamp[i])) != 0) << stamp;

  const MoveResult missing = MoveAside(dir.File("nothing"), "corrupt");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
}

TEST_F(AtomicFileTest, CopyAsideKeepsTheOriginalAndNeverOverwrites) {
  WriteBytes(path, "current");
  const std::string base = path + ".invalid-20261222-120000";
  WriteBytes(base, "an earlier copy");
  // The copy holds the bytes passed in, not what is on disk now: "as read" goes into the copy
  // while the file still says "current".
  const MoveResult copied = CopyAside(path, "as read", "invalid", "20261222-120000");
  ASSERT_TRUE(copied.ok) << copied.error;
  EXPECT_EQ(copied.newPath, base + "-1");
  EXPECT_EQ(ReadBytes(copied.newPath), "as read");
  EXPECT_EQ(ReadBytes(base), "an earlier copy");
  EXPECT_EQ(ReadBytes(path), "current");
  {
    // The names without a number and with "-1" are both taken here, and the listing below shows
    // that the failed copy leaves no "-2" and no partial file behind.
    Testing::FullDisk full;
    EXPECT_EQ(CopyAside(path, "as read", "invalid", "20261222-120000").error, "File too large");
  }
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"data.json", "data.json.invalid-20261222-120000",
                                                                 "data.json.invalid-20261222-120000-1"}));
}

TEST_F(AtomicFileTest, RemoveFileCountsAMissingFileAsRemoved) {
  WriteBytes(path, "x");
  EXPECT_TRUE(RemoveFile(path).ok);
  EXPECT_EQ(ReadFile(path).status, ReadStatus::Missing);
  EXPECT_TRUE(RemoveFile(path).ok);
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
  // Unlike a missing file, a folder is refused.
  EXPECT_EQ(RemoveFile(dir.File("folder")).error, "Is a directory");
}

// Only the temporary files of writers that are gone are the game's to clear; anything else in
// the folder may be the player's, and a live writer may still rename its file into place.
TEST_F(AtomicFileTest, LeftoverTemporariesOfGoneWritersAreRemoved) {
  // A child that exits at once supplies the pid of a writer that is gone. It must be waited for,
  // since an exited child keeps its pid until it is reaped and would still look alive.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child);
  const std::string alive = std::to_string(getpid());
  // The pattern is a file name, ".tmp-", the writer's pid, a hyphen and a number. The pid
  // 999999999 is above the largest one Linux hands out, so it cannot be running.
  const std::vector<std::string> removed = {
      "settings.json.tmp-" + gone + "-1", "questSave.json.tmp-" + gone + "-27", "x.tmp-999999999-3"};
  // Near misses must stay: a missing number or pid, a letter in the pid, extra text after the
  // number, no file name in front, a pid of 0, and one of 11 digits.
  const std::vector<std::string> kept = {
      "settings.json",
      "settings.json.tmp-" + alive + "-1",       // a live writer's
      "settings.json.tmp-" + gone + "-",         // not the pattern from here on
      "settings.json.tmp-" + gone,
      "settings.json.tmp--1",
      "settings.json.tmp-" + gone + "-1.bak",
      "settings.json.tmp-" + gone + "-1-2",
      "settings.json.tmp-1x-1",
      ".tmp-" + gone + "-1",
      "settings.json.tmp-0-1",
      "settings.json.tmp-12345678901-1",
      "settings.json.corrupt-20261222-120000",
  };
  for (const auto* names : {&removed, &kept})
    for (const std::string& name : *names) WriteBytes(dir.File(name), "x");

  std::vector<std::string> expected;
  for (const std::string& name : removed) expected.push_back(dir.File(name));
  std::vector<std::string> got = RemoveLeftoverTemporaries(dir.Path());
  // Both lists are sorted because the order in which a folder is read is not fixed.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  std::vector<std::string> left = kept;
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FolderEntries(dir.Path()), left);
  EXPECT_TRUE(RemoveLeftoverTemporaries(dir.File("missing")).empty());
}

}  // namespace
