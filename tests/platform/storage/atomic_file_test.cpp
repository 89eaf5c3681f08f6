#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  std::string path = dir.File("data.json");
};

TEST_F(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
  ASSERT_TRUE(WriteFileAtomically(path, "a much longer first version").ok);
  const std::string second("short\0binary\xFF", 13);
  ASSERT_TRUE(WriteFileAtomically(path, second).ok);
  const ReadResult read = ReadFile(path);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, second);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.json"});
  ASSERT_TRUE(WriteFileAtomically(path, "").ok);
  EXPECT_EQ(ReadFile(path).bytes, "");
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
  WriteBytes(dir.File("file"), "12345");
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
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
    EXPECT_EQ(read.bytes, read.ok ? "12345" : "") << c.path;
  }
}

TEST_F(AtomicFileTest, FailedWriteKeepsOldBytesAndCleansUp) {
  WriteBytes(path, "old contents");
  {
    Testing::FullDisk full;
    const FileResult written = WriteFileAtomically(path, "new contents");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "File too large");
  }
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"data.json"});

  // A folder in the way of the rename: the temporary file is written, then removed.
  ASSERT_EQ(mkdir(dir.File("taken").c_str(), 0755), 0);
  const FileResult written = WriteFileAtomically(dir.File("taken"), "x");
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error, "Is a directory");
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"data.json", "taken"}));

  EXPECT_EQ(WriteFileAtomically(dir.File("no/such/folder/file"), "x").error, "No such file or directory");
}

TEST_F(AtomicFileTest, EnsureFolderCreatesParents) {
  EXPECT_TRUE(EnsureFolder(dir.File("a/b/c/")).ok);
  EXPECT_TRUE(EnsureFolder(dir.File("a/b/c")).ok);
  EXPECT_TRUE(WriteFileAtomically(dir.File("a/b/c/file"), "x").ok);
  WriteBytes(dir.File("plain"), "x");
  EXPECT_EQ(EnsureFolder(dir.File("plain")).error, "Not a directory");
  EXPECT_EQ(EnsureFolder(dir.File("plain/sub")).error, "Not a directory");
  EXPECT_FALSE(EnsureFolder("").ok);
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwrites) {
  const std::string base = path + ".corrupt-20261222-120000";
  WriteBytes(base + "-1", "someone else's file");
  std::vector<std::string> moved;
  for (const char* contents : {"first", "second", "third"}) {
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

  WriteBytes(path, "now");
  const MoveResult stamped = MoveAside(path, "corrupt");
  ASSERT_TRUE(stamped.ok);
  // "<path>.corrupt-YYYYMMDD-HHMMSS": the time of day in the name tells the player when.
  const std::string prefix = path + ".corrupt-";
  ASSERT_TRUE(stamped.newPath.starts_with(prefix)) << stamped.newPath;
  const std::string stamp = stamped.newPath.substr(prefix.size());
  ASSERT_EQ(stamp.size(), 15u) << stamp;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    EXPECT_TRUE(i == 8 ? stamp[i] == '-' : std::isdigit(static_cast<unsigned char>(stamp[i])) != 0) << stamp;

  const MoveResult missing = MoveAside(dir.File("nothing"), "corrupt");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "No such file or directory");
}

}  // namespace
