#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "platform/log.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/storage_test_support.h"
#include "support/temp_dir.h"

namespace {

using Engine::LogCapture;
using Engine::SettingsStore;
using Testing::ReadExactly;

// The child saves 1, 2, 3, ... through the background writer and reports each value once it is
// flushed. The parent kills it after a few reports, so the kill lands anywhere inside a write;
// what a fresh store then loads must be the last reported value or the one being written, and
// never a torn file.
TEST(SettingsCrash, KilledWriterLeavesOldOrNewFile) {
  Testing::TempDir dir;
  const std::string path = SettingsStore::PathIn(dir.Path());
  const int reportsBeforeKill[] = {1, 2, 3, 5, 8, 13, 21, 34};

  for (int round = 0; round < static_cast<int>(std::size(reportsBeforeKill)); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      Engine::FileWriter writer(Engine::FileWriter::Mode::Background);
      SettingsStore store(path, writer);
      for (int value = 1; value < 1000000; ++value) {
        store.SetInt("counter", value);
        writer.Flush();
        if (write(pipeEnds[1], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(1);
      }
      _exit(0);
    }
    close(pipeEnds[1]);

    int lastReported = 0;
    bool childReported = true;
    for (int i = 0; i < reportsBeforeKill[round] && childReported; ++i)
      childReported = ReadExactly(pipeEnds[0], &lastReported, sizeof lastReported);
    // A little spin that differs per round moves the kill around inside the next write.
    std::atomic<int> spin{0};
    while (spin.fetch_add(1, std::memory_order_relaxed) < round * 5000) {
    }
    kill(child, SIGKILL);
    int reported = 0;
    while (ReadExactly(pipeEnds[0], &reported, sizeof reported)) lastReported = reported;
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(childReported);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    SettingsStore store(path);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    const int loaded = store.GetInt("counter", -1);
    EXPECT_GE(loaded, lastReported);
    EXPECT_LE(loaded, lastReported + 1);
    for (const std::string& name : Testing::FolderEntries(dir.Path()))
      EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  }
}

}  // namespace
