#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// The same replacement without waiting for the storage device: the file holds its old or its new
// bytes whatever happens to the process (a crash, a kill, a closed tab), but a power cut before the
// system writes it out may bring the old bytes back. For a file changed in a frame, where one flush
// to a phone's flash can cost tens of milliseconds; a WriteFileAtomically of it at a calmer moment
// (the app losing focus) makes it durable.
FileResult ReplaceFileWithoutFlush(const std::string& path, std::string_view bytes);

// Removes path and flushes its folder; a path that is already gone counts as removed.
FileResult RemoveFile(const std::string& path);

// Creates path and any missing parents, flushing each new folder into its parent so that it
// survives a power cut along with the files written into it.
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
// Keeps bytes (what was read from path) under the name MoveAside would give, leaving path as it
// is: the copy is complete or absent, and never replaces an existing file.
MoveResult CopyAside(const std::string& path, std::string_view bytes, std::string_view suffix);
MoveResult CopyAside(const std::string& path, std::string_view bytes, std::string_view suffix,
                     std::string_view stamp);

// Removes the temporary files that writes cut short by a kill left in folder: only names that
// WriteFileAtomically makes ("<file>.tmp-<process id>-<number>"), and only when that process is
// gone. Returns the paths removed. Call it holding the folder (DataFolderLock).
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace Engine
