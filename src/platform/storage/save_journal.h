#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"

// Replacing several files of one folder as one change. Each file alone is replaced atomically,
// but two files (the coins in the settings and a claimed quest in the quest save) written one
// after the other can be cut apart by a kill. A journal makes the pair one change: the new bytes
// of every file go down first in one journal file; then each file is replaced; then the journal
// goes. A kill before the journal is complete leaves every file old; a kill after it leaves the
// journal, and the next start completes the change from it before anything reads the files.
namespace Engine::SaveJournal {

inline constexpr std::string_view FileName = "save.journal";

struct FileBytes {
  std::string name;  // a file of the journal's folder, by name alone
  std::string bytes;
};

struct TogetherResult {
  bool ok = false;
  // The journal is still there: the next start will write its bytes again, so nothing may write
  // these files before then.
  bool journalLeft = false;
  std::string error;  // what failed, when not ok
};

// Replaces the files of folder together.
TogetherResult WriteTogether(const std::string& folder, const std::vector<FileBytes>& files);

struct Recovery {
  enum class Outcome {
    NoJournal,
    Completed,  // a change cut short is now complete: files names what it replaced
    SetAside,   // a journal that could not be used was moved aside; the files are as they were
    Stuck,      // a journal is there and stays: nothing may write the folder this session
  };
  Outcome outcome = Outcome::NoJournal;
  std::vector<std::string> files;
  std::string error;  // why a journal was set aside or is stuck
};

// Completes a change that a kill cut short. Call it holding the folder (DataFolderLock), before
// anything reads the files. A journal that is damaged, or names a file outside folder, is moved
// aside and the files are left as they are.
Recovery CompleteInterrupted(const std::string& folder);

}  // namespace Engine::SaveJournal
