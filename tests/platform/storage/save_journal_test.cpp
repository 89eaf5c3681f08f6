#include "platform/storage/save_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/file_writer.h"
#include "support/temp_dir.h"

namespace {

using Engine::SaveJournal::Recovery;
using Outcome = Recovery::Outcome;

std::string Read(const std::string& path) { return Engine::ReadFile(path).bytes; }

class SaveJournalTest : public ::testing::Test {
 protected:
  Testing::TempDir dir;
  std::string journal = dir.File(std::string(Engine::SaveJournal::FileName));

  void Put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(Engine::WriteFileAtomically(dir.File(name), bytes).ok);
  }
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path().filename().string().starts_with("save.journal.damaged-")) names.push_back(entry.path());
    return names;
  }
};

TEST_F(SaveJournalTest, FilesWrittenTogetherAreAllReplacedAndTheJournalGoes) {
  Put("a.json", "old a");
  Put("b.json", "old b");
  const auto result = Engine::SaveJournal::WriteTogether(dir.Path(), {{"a.json", "new a"}, {"b.json", "new b"}});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Read(dir.File("a.json")), "new a");
  EXPECT_EQ(Read(dir.File("b.json")), "new b");
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(Engine::SaveJournal::CompleteInterrupted(dir.Path()).outcome, Outcome::NoJournal);
}

// A kill after the journal went down and before every file was replaced: the next start finishes
// the change, whichever files had already been replaced.
TEST_F(SaveJournalTest, AChangeCutShortIsCompletedAtTheNextStart) {
  const std::string journalBytes = R"({"files":[{"name":"a.json","bytes":"new a"},{"name":"b.json","bytes":"new \"b\"\n"}]})";
  Put("save.journal", journalBytes);
  Put("a.json", "new a");
  Put("b.json", "old b");

  const Recovery recovery = Engine::SaveJournal::CompleteInterrupted(dir.Path());
  EXPECT_EQ(recovery.outcome, Outcome::Completed) << recovery.error;
  EXPECT_EQ(recovery.files, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(Read(dir.File("a.json")), "new a");
  EXPECT_EQ(Read(dir.File("b.json")), "new \"b\"\n");
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// The journal is read from disk, so a damaged one, or one naming files elsewhere, must change
// nothing: it is kept aside and the files stay as they are.
TEST_F(SaveJournalTest, AJournalThatCannotBeUsedIsSetAsideAndTouchesNothing) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", R"({"files":[{"name":"a.json","bytes":"x"})"},
      {"no files", R"({"files":[]})"},
      {"an entry without bytes", R"({"files":[{"name":"a.json"}]})"},
      {"a path upwards", R"({"files":[{"name":"../a.json","bytes":"x"}]})"},
      {"a path into a folder", R"({"files":[{"name":"sub/a.json","bytes":"x"}]})"},
      {"the journal itself", R"({"files":[{"name":"save.journal","bytes":"x"}]})"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    for (const std::string& aside : SetAside()) std::filesystem::remove(aside);
    Put("a.json", "old a");
    Put("save.journal", bytes);
    const Recovery recovery = Engine::SaveJournal::CompleteInterrupted(dir.Path());
    EXPECT_EQ(recovery.outcome, Outcome::SetAside);
    EXPECT_FALSE(recovery.error.empty());
    EXPECT_EQ(Read(dir.File("a.json")), "old a");
    EXPECT_FALSE(std::filesystem::exists(journal));
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(Read(SetAside()[0]), bytes);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../a.json"));
}

// Writes made while a group is open reach the disk as one change when it closes; the newest bytes
// of a file win, and what was submitted before the group comes first.
TEST_F(SaveJournalTest, AWriterGroupHandsItsWritesOverTogether) {
  for (Engine::FileWriter::Mode mode : {Engine::FileWriter::Mode::Immediate, Engine::FileWriter::Mode::Background}) {
    Engine::FileWriter writer(mode);
    writer.Write(dir.File("a.json"), "before", "a");
    {
      Engine::FileWriter::Group outer(writer);
      writer.Write(dir.File("a.json"), "a 1", "a");
      {
        Engine::FileWriter::Group inner(writer);
        writer.Write(dir.File("b.json"), "b 1", "b");
      }
      writer.Flush();
      EXPECT_EQ(Read(dir.File("a.json")), "before") << "held back until the outer group closes";
      EXPECT_FALSE(std::filesystem::exists(dir.File("b.json")));
      writer.Write(dir.File("a.json"), "a 2", "a");
    }
    writer.Flush();
    EXPECT_EQ(Read(dir.File("a.json")), "a 2");
    EXPECT_EQ(Read(dir.File("b.json")), "b 1");
    EXPECT_FALSE(std::filesystem::exists(journal));
    std::filesystem::remove(dir.File("b.json"));
  }
}

}  // namespace
