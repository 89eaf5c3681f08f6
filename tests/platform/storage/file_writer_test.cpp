/*
 * Checks the writer that takes write and remove jobs for files and runs them in order, in the
 * background or at once, or drops them. Flush is the point after which the disk and the log can be
 * checked, and destroying the writer has the same effect. The tests shared by both writing modes
 * compare folder contents and captured log lines. The last test kills a process in the middle of
 * its work and reads from the files how far it got.
 */
#include "platform/storage/file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/storage_test_support.h"
#include "support/temp_dir.h"

namespace {

using Engine::FileWriter;
using Engine::LogCapture;
using Engine::LogLevel;
using Testing::FolderEntries;
using Testing::ReadBytes;
using Testing::WriteBytes;
using Mode = FileWriter::Mode;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class FileWriterModes : public ::testing::TestWithParam<Mode> {
 protected:
  Testing::TempDir dir;
  LogCapture log;
};

// Writes and removals of the same files, interleaved: after a flush the disk holds what the last
// job of each path says, in every mode that writes.
TEST_P(FileWriterModes, AfterAFlushEachFileIsWhatItsLastJobSaid) {
  WriteBytes(dir.File("old"), "old");
  {
    // The block destroys the writer before the check of "d" below, a job that is queued after the
    // last explicit Flush.
    FileWriter writer(GetParam());
    writer.Write(dir.File("a"), "1", "a");
    writer.Write(dir.File("a"), "2", "a");
    writer.Remove(dir.File("old"), "old");
    writer.Write(dir.File("b"), "x", "b");
    writer.Remove(dir.File("b"), "b");
    // Removing a file that is not there counts as done, so it must leave no line in the log
    // checked at the end.
    writer.Remove(dir.File("never-there"), "nothing");
    writer.Write(dir.File("a"), "3", "a");
    writer.Write(dir.File("c"), "1", "c");
    writer.Remove(dir.File("c"), "c");
    writer.Write(dir.File("c"), "2", "c");
    writer.Flush();
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ReadBytes(dir.File("a")), "3");
    EXPECT_EQ(ReadBytes(dir.File("c")), "2");
    writer.Write(dir.File("d"), "at exit", "d");
  }
  EXPECT_EQ(ReadBytes(dir.File("d")), "at exit") << "the writer flushes as it goes";
  EXPECT_TRUE(log.Lines().empty());
}

// A path that cannot be written fails on every try; the game hears of it once, and again only
// after a success has ended the run. Lines come by the flush at the latest, in job order.
TEST_P(FileWriterModes, FailuresAreLoggedOncePerRunOfAPath) {
  FileWriter writer(GetParam());
  // The folder "later" does not exist yet, so writes to both paths fail until mkdir makes it
  // further down.
  const std::string settings = dir.File("later/settings.json");
  const std::string quests = dir.File("later/quests.json");
  const std::string cannotSave = "Could not save settings to " + Quoted(settings) +
                                 " (No such file or directory); the game goes on with the values in memory";
  writer.Write(settings, "1", "settings");
  writer.Write(quests, "1", "quests");
  // This is the second failure in a row for the settings, so the list below has one line for them,
  // not two.
  writer.Write(settings, "2", "settings");
  writer.Flush();
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{cannotSave, "Could not save quests to " + Quoted(quests) +
                                                      " (No such file or directory); the game goes on "
                                                      "with the values in memory"}));

  log.Clear();
  ASSERT_EQ(mkdir(dir.File("later").c_str(), 0755), 0);
  // This success ends the run of failures, which is why the failed write of version 4 below is
  // logged again.
  writer.Write(settings, "3", "settings");
  writer.Flush();
  EXPECT_EQ(ReadBytes(settings), "3");
  ASSERT_EQ(mkdir(dir.File("later/folder").c_str(), 0755), 0);
  // Removing a folder fails with or without a full disk, so it makes no difference whether a
  // background writer reaches this job before the block below or inside it.
  writer.Remove(dir.File("later/folder"), "folder");
  {
    Testing::FullDisk full;
    writer.Write(settings, "4", "settings");
    // The flush has to come inside the block, or a background writer might run the job once the
    // disk works again.
    writer.Flush();
  }
  EXPECT_EQ(ReadBytes(settings), "3");
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Could not remove folder " + Quoted(dir.File("later/folder")) + " (Is a directory)",
                "Could not save settings to " + Quoted(settings) +
                    " (File too large); the game goes on with the values in memory"}));

  log.Clear();
  {
    // No Flush is called here, so the line must be logged by the time the destructor returns.
    FileWriter closing(GetParam());
    closing.Write(dir.File("gone/file"), "x", "the last save");
  }
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "a failure at exit is heard too";
}

INSTANTIATE_TEST_SUITE_P(WritingModes, FileWriterModes, ::testing::Values(Mode::Background, Mode::Immediate),
                         [](const auto& info) { return info.param == Mode::Background ? "Background" : "Immediate"; });

TEST(FileWriter, DiscardModeNeverTouchesTheDisk) {
  Testing::TempDir dir;
  WriteBytes(dir.File("kept"), "player's");
  // Jobs are accepted as usual in this mode, so callers need no separate path for it.
  FileWriter writer(Mode::Discard);
  EXPECT_FALSE(writer.WritesToDisk());
  writer.Write(dir.File("kept"), "other", "settings");
  writer.Write(dir.File("new"), "other", "settings");
  writer.Remove(dir.File("kept"), "settings");
  writer.Flush();
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"kept"});
  EXPECT_EQ(ReadBytes(dir.File("kept")), "player's");
  EXPECT_EQ(FileWriter::DefaultMode(), Mode::Background) << "this build has threads";
}

// A file's bytes name their version at both ends, so a torn file would show.
std::string Version(int number) { return std::to_string(number) + "|" + std::string(3000, 'x') + "|" + std::to_string(number); }

// Returns 0 for empty contents, which is below the versions the child writes, as they start at 1.
// A file cut off after its first bar, such as "12|xx", has one bar, so first equals last and the
// check fails.
int VersionIn(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  if (bytes.empty()) return 0;
  const std::size_t first = bytes.find('|'), last = bytes.rfind('|');
  EXPECT_NE(first, last) << path;
  EXPECT_EQ(bytes.substr(0, first), bytes.substr(last + 1)) << "torn: " << path;
  return std::stoi(bytes.substr(0, first));
}

// The child writes version n of "first" and then of "second", n = 1, 2, ..., flushing now and
// then and reporting the flushed version. Killed with jobs still queued, it must leave files
// that show the order held: "second" never ahead of "first", nor "first" more than one ahead.
TEST(FileWriterCrash, KilledWithQueuedJobsKeepsTheirOrder) {
  Testing::TempDir dir;
  const std::string first = dir.File("first"), second = dir.File("second");
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      FileWriter writer(Mode::Background);
      // The upper bound is far beyond what a round needs, and makes the child end by itself if it
      // is never killed.
      for (int version = 1; version < 1000000; ++version) {
        writer.Write(first, Version(version), "first");
        writer.Write(second, Version(version), "second");
        if (version % 20 != 0) continue;
        writer.Flush();
        if (write(pipeEnds[1], &version, sizeof version) != static_cast<ssize_t>(sizeof version)) _exit(1);
      }
      // _exit runs no destructors, so the child does not clean up the temporary folder it shares
      // with the parent.
      _exit(0);
    }
    // The parent's copy of the write end must be closed, or the reading loop after the kill would
    // never see the end of the pipe.
    close(pipeEnds[1]);
    int flushed = 0;
    bool childReported = true;
    // At least one report is awaited. The files of the round before are still in the folder,
    // perhaps with higher versions, and a flushed report proves that this round's child has
    // replaced both.
    for (int i = 0; i < 1 + round && childReported; ++i)
      childReported = Testing::ReadExactly(pipeEnds[0], &flushed, sizeof flushed);
    // Counts to between 0 and 140000 depending on the round, so that the kill lands at different
    // distances from the last report.
    std::atomic<int> spin{0};
    while (spin.fetch_add(1, std::memory_order_relaxed) < round * 20000) {
    }
    kill(child, SIGKILL);
    // Reports sent between the last read and the kill are still in the pipe; the newest one is the
    // lowest version that both files may hold.
    int reported = 0;
    while (Testing::ReadExactly(pipeEnds[0], &reported, sizeof reported)) flushed = reported;
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(childReported);
    // The child must have died from the signal; had it ended by itself, nothing would have been
    // interrupted.
    ASSERT_TRUE(WIFSIGNALED(status));

    const int firstVersion = VersionIn(first), secondVersion = VersionIn(second);
    EXPECT_GE(secondVersion, flushed);
    EXPECT_GE(firstVersion, secondVersion);
    // Killed between the two writes of version 41, the child leaves 41 in "first" and 40 in
    // "second".
    EXPECT_LE(firstVersion, secondVersion + 1);
    // A killed writer may leave its temporary file behind. The child has been waited for, so its
    // pid counts as gone and the next round starts without leftovers.
    Engine::RemoveLeftoverTemporaries(dir.Path());
  }
}

}  // namespace
