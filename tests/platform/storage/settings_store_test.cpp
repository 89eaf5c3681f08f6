/*
 * Runs SettingsStore on real files in a temporary folder and checks three things around it: the
 * exact bytes on disk, the names in the folder, and the lines logged. A store reads its file when
 * it is constructed, so tests prepare the file first and construct a second store to play a
 * restart. Through the damaged, unreadable and unwritable cases one rule holds: the player's bytes
 * stay in place or are kept under another name, while the values set in the running game remain
 * readable from memory.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "platform/log.h"
#include "platform/storage/storage_test_support.h"
#include "support/temp_dir.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SettingsStore;
using Testing::FolderEntries;
using Testing::ReadBytes;
using Testing::WriteBytes;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class SettingsStoreTest : public ::testing::Test {
 protected:
  Testing::TempDir dir;
  // Built from dir, so it must be declared after it: members are initialised in declaration order.
  std::string path = SettingsStore::PathIn(dir.Path());
  LogCapture log;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
  {
    SettingsStore store(path);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{});  // nothing written yet
    EXPECT_EQ(store.GetInt("music", 7), 7);
    // The file order below follows from these calls: "music" takes the first place and keeps it
    // when it is set again to 0, and "gone" leaves no trace. INT_MAX and INT_MIN are the ends of
    // the range that GetInt can return.
    store.SetInt("music", 1);
    store.SetInt("best", INT_MAX);
    store.SetInt("low", INT_MIN);
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    store.SetInt("music", 0);
  }
  EXPECT_EQ(ReadBytes(path),
            "{\n"
            "    \"music\": 0,\n"
            "    \"best\": 2147483647,\n"
            "    \"low\": -2147483648\n"
            "}\n");
  SettingsStore again(path);
  EXPECT_EQ(again.GetInt("music", 7), 0);
  EXPECT_EQ(again.GetInt("best"), INT_MAX);
  EXPECT_EQ(again.GetInt("low"), INT_MIN);
  EXPECT_TRUE(again.HasKey("music"));
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetInt("gone", -4), -4);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, OnlyChangesAreWritten) {
  SettingsStore store(path);
  store.SetInt("music", 1);
  // Swap the file behind the store's back: a write would put it back.
  const std::string marker = "{\"music\": 1, \"marker\": 1}";
  // The store still holds just "music" in memory, so a write of any kind would drop "marker" and
  // show up in the bytes. Setting the same value and deleting an absent key must therefore not
  // write, while the change to 2 below does, and replaces the swapped file.
  WriteBytes(path, marker);
  store.SetInt("music", 1);
  store.DeleteKey("absent");
  EXPECT_EQ(ReadBytes(path), marker);
  store.SetInt("music", 2);
  EXPECT_EQ(ReadBytes(path), "{\n    \"music\": 2\n}\n");
}

TEST_F(SettingsStoreTest, DamagedFilesAreKeptAsideAndDefaultsUsed) {
  // The opening part is 9 bytes long and its object is level 1, so the 64th '[' is level 65 and
  // sits at byte 9 + 63 = 72, the offset expected below.
  std::string deep = "{\"music\":";
  for (int i = 0; i < 100; ++i) deep += "[";
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"truncated", "{\"music\": 1, \"sou", "unexpected end of input at byte 17"},
      {"empty", "", "unexpected end of input at byte 0"},
      {"garbled", std::string("\0\x13\xFF garbage", 11), "unexpected byte 0x00 at byte 0"},
      {"garbled inside", "{\"music\": 1\xFF}", "expected ',' or '}' at byte 11"},
      {"deep nesting", deep, "nesting deeper than 64 levels at byte 72"},
      {"array at the top", "[1, 2]", "the top level is an array, not an object"},
      {"number at the top", "42", "the top level is a number, not an object"},
      {"huge", "{\"music\": 1, \"pad\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}", "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir caseDir;
    const std::string casePath = SettingsStore::PathIn(caseDir.Path());
    WriteBytes(casePath, c.bytes);
    LogCapture caseLog;

    SettingsStore store(casePath);
    // Nothing is salvaged from a damaged file: the truncated and the huge case both contain
    // "music": 1, yet the caller's default 7 comes back.
    EXPECT_EQ(store.GetInt("music", 7), 7);
    EXPECT_FALSE(store.HasKey("music"));

    const std::vector<std::string> entries = FolderEntries(caseDir.Path());
    // One entry means that the damaged file was moved, not copied, and that no fresh settings file
    // is written until a value changes.
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].starts_with("settings.json.corrupt-")) << entries[0];
    const std::string kept = caseDir.File(entries[0]);
    EXPECT_EQ(ReadBytes(kept), c.bytes);
    EXPECT_EQ(caseLog.Lines(), (std::vector<LogCapture::Line>{
                                   {LogLevel::Error, "Settings file " + Quoted(casePath) + " is corrupt (" + c.reason +
                                                         "); kept it as " + Quoted(kept) + " and started from defaults"}}));

    // Once the damaged bytes are out of the way the path can be written again. The new file starts
    // from nothing but this value, and saving neither touches the kept file nor logs again.
    store.SetInt("music", 1);
    EXPECT_EQ(ReadBytes(casePath), "{\n    \"music\": 1\n}\n");
    EXPECT_EQ(ReadBytes(kept), c.bytes);
    EXPECT_EQ(caseLog.Lines().size(), 1u);
  }
}

TEST_F(SettingsStoreTest, EachDamagedFileGetsItsOwnName) {
  // Both files are damaged at the same path, one right after the other, so the second must get a
  // different name or it would replace the first.
  for (const char* bytes : {"{\"first\"", "{\"second\""}) {
    WriteBytes(path, bytes);
    SettingsStore store(path);
  }
  std::vector<std::string> kept;
  for (const std::string& name : FolderEntries(dir.Path())) kept.push_back(ReadBytes(dir.File(name)));
  // The generated names need not sort in the order the files were damaged, so the contents are
  // sorted before comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"{\"first\"", "{\"second\""}));
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(SettingsStoreTest, UnknownKeysAndValuesAreWrittenBackUnchanged) {
  WriteBytes(path,
             "{\"music\": 1, \"name\": \"Ana\", \"volume\": 0.75, \"ratio\": 3.0, \"big\": 5000000000,"
             " \"negative\": -3000000000, \"list\": [1, {\"x\": null}], \"flag\": true, \"nothing\": null,"
             " \"caf\xC3\xA9\": 2}");
  SettingsStore store(path);
  // These keys exist but hold no 32-bit integer, so GetInt answers with the caller's default. 3.0
  // is refused for its spelling although it is whole, and 5000000000 because it is above
  // 2147483647.
  for (const char* key : {"name", "volume", "ratio", "big", "negative", "list", "flag", "nothing"}) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key, -1), -1) << key;
  }
  EXPECT_EQ(store.GetInt("caf\xC3\xA9"), 2);
  // One change rewrites the whole file in indented form, so the other members have to come out of
  // the parsed document with kind, value and position intact: 3.0 must not turn into 3, nor
  // 5000000000 lose digits.
  store.SetInt("music", 0);
  EXPECT_EQ(ReadBytes(path),
            "{\n"
            "    \"music\": 0,\n"
            "    \"name\": \"Ana\",\n"
            "    \"volume\": 0.75,\n"
            "    \"ratio\": 3.0,\n"
            "    \"big\": 5000000000,\n"
            "    \"negative\": -3000000000,\n"
            "    \"list\": [\n"
            "        1,\n"
            "        {\n"
            "            \"x\": null\n"
            "        }\n"
            "    ],\n"
            "    \"flag\": true,\n"
            "    \"nothing\": null,\n"
            "    \"caf\xC3\xA9\": 2\n"
            "}\n");
  EXPECT_TRUE(log.Lines().empty());
}

// A known key whose value the game cannot read as an int would be replaced by the next save; the
// player hears which key and why, and the file as it was stays beside the new one.
TEST_F(SettingsStoreTest, UnusableValuesOfKnownKeysAreReportedAndKeptAside) {
  struct Case {
    const char* name;
    const char* value;
    // The text expected after "holds" in the log line. A double is quoted as the writer spells it,
    // not as the file did, so 1e3 is reported as 1000.0.
    const char* held;
  } cases[] = {
      {"exponent", "1e3", "a number with a fraction or an exponent (1000.0)"},
      {"fraction", "1.5", "a number with a fraction or an exponent (1.5)"},
      {"beyond 32 bits", "5000000000", "5000000000"},
      {"below 32 bits", "-2147483649", "-2147483649"},
      {"text", "\"12\"", "a string"},
      {"null", "null", "null"},
      {"object", "{}", "an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir caseDir;
    const std::string casePath = SettingsStore::PathIn(caseDir.Path());
    const std::string original = std::string("{\"coins\": 20, \"best\": ") + c.value + "}";
    WriteBytes(casePath, original);
    LogCapture caseLog;
    Engine::FileWriter writer(Engine::FileWriter::Mode::Background);
    // The list names the keys the game uses. It is what makes the store report "best" here; the
    // test above passes no list, and its unusable values go unreported.
    SettingsStore store(casePath, writer, {"best", "coins"});
    EXPECT_EQ(store.GetInt("best", 7), 7);
    EXPECT_EQ(store.GetInt("coins"), 20);

    // The copy must exist already, before any value is set, because the first save would overwrite
    // the original text.
    const std::vector<std::string> entries = FolderEntries(caseDir.Path());
    ASSERT_EQ(entries.size(), 2u);
    // The index counts on the listing being in name order, where "settings.json" comes before the
    // longer name that begins with it.
    ASSERT_TRUE(entries[1].starts_with("settings.json.invalid-")) << entries[1];
    const std::string kept = caseDir.File(entries[1]);
    EXPECT_EQ(ReadBytes(kept), original);
    EXPECT_EQ(caseLog.Lines(),
              (std::vector<LogCapture::Line>{
                  {LogLevel::Error, "Settings file " + Quoted(casePath) + ": key \"best\" holds " + c.held +
                                        ", not a 32-bit whole number; the game uses its default instead"},
                  {LogLevel::Info, "Kept a copy of settings file " + Quoted(casePath) + " as " + Quoted(kept) +
                                       " before the game saves over the values it cannot use"}}));

    store.SetInt("coins", 21);
    // The background writer may still be holding the save, so the bytes can be compared only after
    // a flush.
    writer.Flush();
    EXPECT_EQ(Testing::FolderEntries(caseDir.Path()).size(), 2u);
    // "best" was read as a default but never set, so the save writes back what the file held. Just
    // the spelling may change: 1e3 becomes 1000.0.
    EXPECT_EQ(ReadBytes(casePath), std::string("{\n    \"coins\": 21,\n    \"best\": ") +
                                       (std::string(c.name) == "exponent" ? "1000.0" : c.value) + "\n}\n");
    EXPECT_EQ(ReadBytes(kept), original);
    EXPECT_EQ(caseLog.Lines().size(), 2u);
  }
}

TEST_F(SettingsStoreTest, KeysTheGameDoesNotUseAreReportedOnceAndKept) {
  const std::string original = "{\"bestScor\": 12, \"best\": 3, \"note\": \"mine\"}";
  WriteBytes(path, original);
  Engine::FileWriter writer(Engine::FileWriter::Mode::Immediate);
  // "coins" is in the list but missing from the file, which is not reported. "bestScor" and "note"
  // are the reverse and get one warning each, however many saves follow.
  SettingsStore store(path, writer, {"best", "coins"});
  store.SetInt("best", 4);
  store.SetInt("best", 5);
  EXPECT_EQ(store.GetInt("bestScor"), 12);
  EXPECT_EQ(ReadBytes(path), "{\n    \"bestScor\": 12,\n    \"best\": 5,\n    \"note\": \"mine\"\n}\n");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"}) << "nothing is lost, nothing copied";
  EXPECT_EQ(log.Lines(), (std::vector<LogCapture::Line>{
                             {LogLevel::Warning, "Settings file " + Quoted(path) +
                                                     ": key \"bestScor\" is not one the game uses; it is kept as it is"},
                             {LogLevel::Warning, "Settings file " + Quoted(path) +
                                                     ": key \"note\" is not one the game uses; it is kept as it is"}}));
}

// A second copy of the game playing on the same folder reads the player's values and leaves
// every file to the copy that holds the folder, damaged ones included.
TEST_F(SettingsStoreTest, AStoreWhoseWriterDiscardsNeverTouchesTheFolder) {
  Engine::FileWriter discarding(Engine::FileWriter::Mode::Discard);
  // The fraction in "coins" would make a writing store keep a copy of the file. This one must not,
  // because a copy would be a new file in the folder.
  const std::string original = "{\"best\": 40, \"coins\": 1.5}";
  WriteBytes(path, original);
  {
    SettingsStore store(path, discarding, {"best", "coins"});
    EXPECT_FALSE(store.WritesToFile());
    EXPECT_EQ(store.GetInt("best"), 40);
    store.SetInt("best", 41);
    EXPECT_EQ(store.GetInt("best"), 41);
  }
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(ReadBytes(path), original);

  WriteBytes(path, "{\"best\"");
  // Drops what the first store logged, so that the list below holds the second store's lines
  // alone.
  log.Clear();
  SettingsStore store(path, discarding, {"best", "coins"});
  store.SetInt("best", 1);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Settings file " + Quoted(path) +
                                     " is corrupt (unexpected end of input at byte 7); started from defaults and "
                                     "will leave the file as it is"});
}

// Something that exists but cannot be read may be the player's data: never move or replace it.
TEST_F(SettingsStoreTest, UnreadableFileIsLeftAlone) {
  // A folder in place of the file makes reading fail for root too, so unlike the permission tests
  // below this one needs no skip.
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  // If the store moved or replaced the folder, this entry would no longer be found under the same
  // path.
  WriteBytes(path + "/inside", "keep");
  SettingsStore store(path);
  store.SetInt("music", 3);
  EXPECT_EQ(store.GetInt("music"), 3);
  EXPECT_FALSE(store.WritesToFile());
  EXPECT_EQ(log.Lines(), (std::vector<LogCapture::Line>{
                             {LogLevel::Error, "Settings file " + Quoted(path) +
                                                   " cannot be read (Is a directory); started from defaults and will "
                                                   "leave the file as it is"}}));
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(FolderEntries(path), std::vector<std::string>{"inside"});
  EXPECT_EQ(ReadBytes(path + "/inside"), "keep");
}

TEST_F(SettingsStoreTest, FileWithoutReadPermissionIsLeftAlone) {
  if (Testing::RunningAsRoot()) GTEST_SKIP() << "root reads files whatever their permissions";
  const std::string original = "{\"music\": 1}";
  WriteBytes(path, original);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  {
    SettingsStore store(path);
    store.SetInt("music", 0);
    EXPECT_EQ(store.GetInt("music", 5), 0);
  }
  // The test has to read the file itself now, so the permission comes back first. The bytes must
  // still say 1 although the store was given 0.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Settings file " + Quoted(path) +
                                     " cannot be read (Permission denied); started from defaults and will leave the "
                                     "file as it is"});
}

TEST_F(SettingsStoreTest, DamagedFileThatCannotBeMovedIsNotOverwritten) {
  if (Testing::RunningAsRoot()) GTEST_SKIP() << "root writes to read-only folders";
  WriteBytes(path, "{\"music\"");
  // Renaming a file needs write permission on its folder, not on the file. The store can thus
  // still read the file and find it damaged, but cannot move it aside, and must then give up
  // saving rather than overwrite it.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  {
    SettingsStore store(path);
    store.SetInt("music", 1);
    EXPECT_FALSE(store.WritesToFile());
  }
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_EQ(ReadBytes(path), "{\"music\"");
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Settings file " + Quoted(path) +
                                     " is corrupt (unexpected end of input at byte 8) and could not be kept aside "
                                     "(Permission denied); started from defaults and will leave the file as it is"});
}

TEST_F(SettingsStoreTest, FailingWritesKeepOldBytesAndLogOncePerRun) {
  SettingsStore store(path);
  store.SetInt("music", 1);
  const std::string saved = ReadBytes(path);
  const std::string failure = "Could not save settings to " + Quoted(path) +
                              " (File too large); the game goes on with the values in memory";
  {
    // Writes fail for as long as this object lives. Four changes are made meanwhile, and they
    // share one log line.
    Testing::FullDisk full;
    store.SetInt("music", 2);
    store.SetInt("sound", 5);
    store.DeleteKey("music");
    // Deleting "music" and setting it again moves it behind "sound", which explains the order in
    // the file saved after the block.
    store.SetInt("music", 2);
  }
  EXPECT_EQ(ReadBytes(path), saved);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(store.GetInt("music"), 2);
  EXPECT_EQ(store.GetInt("sound"), 5);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{failure});

  store.SetInt("music", 3);  // the disk has room again: everything in memory is saved
  EXPECT_EQ(ReadBytes(path), "{\n    \"sound\": 5,\n    \"music\": 3\n}\n");
  {
    // The successful save in between ended the first run of failures, so this failure is logged
    // again and the same message appears twice.
    Testing::FullDisk full;
    store.SetInt("music", 4);
  }
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{failure, failure}));
}

TEST_F(SettingsStoreTest, FolderThatCannotExistLogsOnce) {
  WriteBytes(dir.File("file"), "x");
  // "file" is a regular file, so no folder can be created beneath it and each save fails with the
  // same error.
  const std::string impossible = dir.File("file/sub/settings.json");
  SettingsStore store(impossible);
  // Constructing the store is silent: a path with nothing to read counts as a first start, and the
  // trouble is reported when a save fails.
  EXPECT_TRUE(log.Lines().empty());
  store.SetInt("music", 1);
  store.SetInt("music", 2);
  EXPECT_EQ(store.GetInt("music"), 2);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Could not save settings to " + Quoted(impossible) +
                                     " (Not a directory); the game goes on with the values in memory"});
}

}  // namespace
