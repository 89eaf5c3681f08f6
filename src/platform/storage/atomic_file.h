#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Whole-file reads and writes for player data. A write either replaces the file completely or
// leaves the old one as it was, even if the process is killed or the disk fills up half way.
namespace Engine {

struct FileResult {
  bool ok = false;
  std::string error;  // the system's reason when not ok
};

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct ReadResult {
  bool ok = false;
  ReadStatus status = ReadStatus::Unreadable;
  std::string bytes;
  std::string error;
};

// Missing means there is nothing at path (or a parent is not a folder); Unreadable means
// something is there that could not be read, which callers must leave alone. A file longer
// than maxBytes is TooLarge and is not read into memory.
ReadResult ReadFile(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Writes a temporary file next to path, flushes it to the device, renames it over path and
// flushes the folder. On failure the temporary file is removed and path is untouched.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Creates path and any missing parents.
FileResult EnsureFolder(const std::string& path);

// The path of a file in a folder (an empty folder means the working folder).
std::string PathInFolder(std::string_view folder, std::string_view fileName);

struct MoveResult {
  bool ok = false;
  std::string newPath;
  std::string error;
};

// Renames path to "<path>.<suffix>-<YYYYMMDD-HHMMSS>" (adding -1, -2, ... when taken), never
// over an existing file, so a damaged file is kept for the player or a bug report.
MoveResult MoveAside(const std::string& path, std::string_view suffix);
// The same with a given time stamp.
MoveResult MoveAside(const std::string& path, std::string_view suffix, std::string_view stamp);

}  // namespace Engine
