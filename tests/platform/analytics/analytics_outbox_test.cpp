/*
 * Checks a queue of events kept in a file with one JSON record per line. The file follows what is
 * in memory, so a second outbox loaded from the same path finds what the first one left. The tests
 * go through such a restart, through a bound in bytes that pushes out the oldest events, and
 * through a file with damaged lines. The log capture has to exist before the calls whose warnings
 * are compared.
 */
#include "platform/analytics/analytics_outbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "support/temp_dir.h"

namespace {

using Engine::AnalyticsOutbox;
using Engine::LogLevel;

std::string Record(const std::string& id) { return "{\"insert_id\":\"" + id + "\"}"; }

// Asks for as many events as there are, so the ids come back complete and in the order they were
// appended.
std::vector<std::string> Ids(const AnalyticsOutbox& outbox) {
  std::vector<std::string> ids;
  for (const Engine::OutboxEvent& event : outbox.Oldest(outbox.Count())) ids.push_back(event.id);
  return ids;
}

TEST(AnalyticsOutbox, WhatIsAppendedIsThereForTheNextRunAndWhatIsRemovedIsNot) {
  Testing::TempDir folder;
  const std::string path = folder.File("outbox.jsonl");
  {
    AnalyticsOutbox outbox(path);
    outbox.Load();
    for (const char* id : {"a", "b", "c"}) outbox.Append(id, Record(id));
    outbox.Remove({"b", "gone already"});
  }
  // The first outbox is gone by now, so what this one holds can only have come from the file.
  AnalyticsOutbox next(path);
  next.Load();
  EXPECT_EQ(Ids(next), (std::vector<std::string>{"a", "c"}));
  next.Remove({"a", "c"});
  next.FlushToDevice();
  EXPECT_EQ(Engine::ReadFile(path).bytes, "");
}

TEST(AnalyticsOutbox, AFullOutboxDropsTheOldestEventsAndSaysSo) {
  Testing::TempDir folder;
  const std::string path = folder.File("outbox.jsonl");
  // A record and its line break: 19 + 1 = 20 bytes, so the bound below is 60 and holds three
  // events.
  const std::size_t lineBytes = Record("e01").size() + 1;
  AnalyticsOutbox outbox(path, 3 * lineBytes);
  Engine::LogCapture log;
  // Same-length ids, so each new event makes room by dropping exactly one: 10 appends past the
  // bound drop e1 to e10.
  for (int n = 1; n <= 13; ++n) {
    // Without the zero "e9" would be a byte shorter than "e10", and three lines would not always
    // fill the bound exactly.
    const std::string id = "e" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    outbox.Append(id, Record(id));
  }

  EXPECT_EQ(Ids(outbox), (std::vector<std::string>{"e11", "e12", "e13"}));
  EXPECT_EQ(outbox.Bytes(), 3 * lineBytes);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"The analytics outbox \"" + path +
                                          "\" is full: dropped the oldest event \"e01\"; later drops are counted",
                                      "The analytics outbox \"" + path +
                                          "\" is full: 10 of its oldest events dropped so far, the latest \"e10\""}))
      << "the first drop is named, later ones counted at powers of ten, not one line per event";
  EXPECT_EQ(Engine::ReadFile(path).bytes.size(), 3 * lineBytes);
}

// A player's editor, a full disk or a bug can leave anything in the file: every usable line is
// kept, every other one is named with what was wrong, and the damaged file is kept aside.
TEST(AnalyticsOutbox, DamagedLinesAreLoggedAndSkipped) {
  Testing::TempDir folder;
  const std::string path = folder.File("outbox.jsonl");
  const std::string damaged = Record("a") + "\n{\"insert_id\":\"b\"\n[1,2]\n{\"insert_id\":7}\n\n" + Record("a") +
                              "\n" + Record("c") + "\n\xff\xfe";
  ASSERT_TRUE(Engine::WriteFileAtomically(path, damaged).ok);
  Engine::LogCapture log;
  AnalyticsOutbox outbox(path);
  outbox.Load();

  EXPECT_EQ(Ids(outbox), (std::vector<std::string>{"a", "c"}));
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 5u);
  const std::string prefix = " of the analytics outbox \"" + path + "\": ";
  EXPECT_EQ(warnings[0].rfind("Skipped line 2" + prefix, 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1], "Skipped line 3" + prefix + "not a JSON object");
  EXPECT_EQ(warnings[2], "Skipped line 4" + prefix + "no \"insert_id\" text");
  EXPECT_EQ(warnings[3], "Skipped line 6" + prefix + "the event \"a\" is there already");
  EXPECT_EQ(warnings[4].rfind("Skipped line 8" + prefix, 0), 0u) << warnings[4];

  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename().string().starts_with("outbox.jsonl.damaged-"))
      keptAside = Engine::ReadFile(entry.path().string()).bytes == damaged;
  EXPECT_TRUE(keptAside);
  EXPECT_EQ(Engine::ReadFile(path).bytes, Record("a") + "\n" + Record("c") + "\n");
}

}  // namespace
