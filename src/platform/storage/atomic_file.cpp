/*
 * Reads whole files and replaces them through a temporary file that is written, closed and only
 * then renamed over the target, so the target's name never stands for half-written bytes. The
 * writers share WriteTemporary, and the functions that set a file aside share RenameAside.
 * PosixFiles reports 0 or an errno value, which becomes text here. Temporary names carry the
 * writer's process id, by which RemoveLeftoverTemporaries later tells abandoned files from those
 * still in use.
 */
#include "platform/storage/atomic_file.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/storage/posix_files.h"
#include "platform/storage/storage_sync.h"

namespace Engine {

namespace {

FileResult Failed(int code) { return {false, PosixFiles::ErrorText(code)}; }

constexpr std::string_view TemporaryMark = ".tmp-";

// The counter is atomic and shared by the whole process, so two threads writing the same path get
// different names: process 42 makes "save.tmp-42-1", then "save.tmp-42-2". The name stays in the
// target's folder because a rename cannot cross file systems.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + std::string(TemporaryMark) + std::to_string(PosixFiles::ProcessId()) + "-" +
         std::to_string(++counter);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The process id in a name TemporaryName made, or nothing for any other name.
std::optional<unsigned long> WriterOfTemporary(std::string_view name) {
  // The last mark counts, as the target's own name may contain one: "a.tmp-b.tmp-42-7" gives 42. A
  // name that starts with its only mark has no target and is refused.
  const std::size_t mark = name.rfind(TemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view numbers = name.substr(mark + TemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view id = numbers.substr(0, dash);
  // Nine digits are at most 999999999, which fits even a 32-bit unsigned long, so stoul below
  // cannot throw.
  if (!AllDigits(id) || !AllDigits(numbers.substr(dash + 1)) || id.size() > 9) return std::nullopt;
  return std::stoul(std::string(id));
}

// Writes bytes to a new file beside path (its name goes to temporary), flushed to the device when
// asked; 0 or an errno value.
int WriteTemporary(const std::string& path, std::string_view bytes, bool flush, std::string& temporary) {
  int handle = -1;
  // Starts as EEXIST so that the loop runs at least once. Each pass draws a new name; any other
  // code ends the loop, and 100 taken names give EEXIST to the caller.
  int code = EEXIST;
  // A name can be taken by a file a killed process with the same id left behind.
  for (int attempt = 0; attempt < 100 && code == EEXIST; ++attempt) {
    temporary = TemporaryName(path);
    code = PosixFiles::CreateNew(temporary, handle);
  }
  if (code != 0) return code;
  code = PosixFiles::WriteAll(handle, bytes);
  if (code == 0 && flush) code = PosixFiles::Flush(handle);
  // Closed even after a failed write, so the handle does not leak. Its own code counts only when
  // nothing failed earlier, which keeps the first error as the one reported.
  const int closeCode = PosixFiles::Close(handle);
  if (code == 0) code = closeCode;
  if (code != 0) PosixFiles::Remove(temporary);
  return code;
}

// The folder part of path ("." when there is none).
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/save" the part before the slash would be empty, so the root is named outright.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Renames from to "<path>.<suffix>-<stamp>", or the first of its numbered variants not taken.
MoveResult RenameAside(const std::string& from, const std::string& path, std::string_view suffix,
                       std::string_view stamp) {
  const std::string base = path + "." + std::string(suffix) + "-" + std::string(stamp);
  for (int number = 0; number < 1000; ++number) {
    std::string candidate = number == 0 ? base : base + "-" + std::to_string(number);
    const int code = PosixFiles::RenameNoReplace(from, candidate);
    if (code == 0) {
      KeepChangedFiles();
      return {true, std::move(candidate), {}};
    }
    // Only a taken name moves on to the next number: base, then base-1, up to base-999. Any other
    // error would meet each candidate alike, so it ends the search.
    if (code != EEXIST) return {false, {}, PosixFiles::ErrorText(code)};
  }
  return {false, {}, "too many files named " + base};
}

}  // namespace

ReadResult ReadFile(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  int handle = -1;
  if (const int code = PosixFiles::OpenForReading(path, handle); code != 0) {
    result.status = code == ENOENT || code == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.error = PosixFiles::ErrorText(code);
    return result;
  }
  // On the heap: the web build runs with a small stack.
  std::vector<char> buffer(64 * 1024);
  int code = 0;
  while (true) {
    std::size_t count = 0;
    code = PosixFiles::ReadSome(handle, buffer.data(), buffer.size(), count);
    if (code != 0 || count == 0) break;
    // The bytes held never exceed maxBytes, so this subtraction cannot wrap, whereas a sum could
    // overflow near the default limit. With maxBytes 100000, a first chunk of 65536 leaves room
    // for 34464; a longer second chunk is refused before it is appended.
    if (count > maxBytes - result.bytes.size()) {
      PosixFiles::Close(handle);
      result.bytes.clear();
      result.status = ReadStatus::TooLarge;
      result.error = "larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.append(buffer.data(), count);
  }
  PosixFiles::Close(handle);
  if (code != 0) {
    // Drops what was read before the error, so no caller takes a part for the whole. The status is
    // still Unreadable, its initial value.
    result.bytes.clear();
    result.error = PosixFiles::ErrorText(code);
    return result;
  }
  result.ok = true;
  result.status = ReadStatus::Ok;
  return result;
}

FileResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary;
  // WriteTemporary has already removed its file on failure; only a failed rename leaves one to
  // clean up here.
  if (const int code = WriteTemporary(path, bytes, true, temporary); code != 0) return Failed(code);
  if (const int code = PosixFiles::Rename(temporary, path); code != 0) {
    PosixFiles::Remove(temporary);
    return Failed(code);
  }
  // Without this the rename itself can be lost in a power cut, bringing the old file back.
  if (const int code = PosixFiles::FlushFolder(ParentFolder(path)); code != 0) return Failed(code);
  KeepChangedFiles();
  return {true, {}};
}

FileResult ReplaceFileWithoutFlush(const std::string& path, std::string_view bytes) {
  std::string temporary;
  if (const int code = WriteTemporary(path, bytes, false, temporary); code != 0) return Failed(code);
  if (const int code = PosixFiles::Rename(temporary, path); code != 0) {
    PosixFiles::Remove(temporary);
    return Failed(code);
  }
  KeepChangedFiles();
  return {true, {}};
}

FileResult RemoveFile(const std::string& path) {
  const int code = PosixFiles::Remove(path);
  // Nothing changed in the folder, so there is nothing to flush.
  if (code == ENOENT) return {true, {}};
  if (code != 0) return Failed(code);
  if (const int flushed = PosixFiles::FlushFolder(ParentFolder(path)); flushed != 0) return Failed(flushed);
  KeepChangedFiles();
  return {true, {}};
}

FileResult EnsureFolder(const std::string& path) {
  if (path.empty()) return {false, "empty folder name"};
  std::size_t end = 0;
  while (end != std::string::npos) {
    // Grows the prefix one folder at a time, parents first: "/a/b" gives "/a", then "/a/b" when
    // find returns npos, which ends the loop. Searching from end + 1 steps over a leading slash.
    end = path.find('/', end + 1);
    const std::string prefix = path.substr(0, end);
    if (prefix.empty() || prefix.back() == '/') continue;  // "/" itself, or "a//b"
    // Checked first: making an existing folder we may not write to can fail with EACCES.
    if (PosixFiles::IsFolder(prefix)) continue;
    const int code = PosixFiles::MakeFolder(prefix);
    // Another process may make the folder between the check and this call, so EEXIST is accepted
    // if a folder now stands there. Anything else under that name is an error.
    if (code == EEXIST && !PosixFiles::IsFolder(prefix)) return Failed(ENOTDIR);
    if (code != 0 && code != EEXIST) return Failed(code);
    // A new folder is an entry in its parent like a renamed file; unflushed, a power cut can
    // take it and everything saved in it.
    if (code == 0)
      if (const int flushed = PosixFiles::FlushFolder(ParentFolder(prefix)); flushed != 0) return Failed(flushed);
  }
  return {true, {}};
}

MoveResult MoveAside(const std::string& path, std::string_view suffix) {
  return MoveAside(path, suffix, PosixFiles::TimeStampNow());
}

MoveResult MoveAside(const std::string& path, std::string_view suffix, std::string_view stamp) {
  // Source and base name are the same here, while CopyAside passes its temporary file as the
  // source.
  return RenameAside(path, path, suffix, stamp);
}

MoveResult CopyAside(const std::string& path, std::string_view bytes, std::string_view suffix) {
  return CopyAside(path, bytes, suffix, PosixFiles::TimeStampNow());
}

MoveResult CopyAside(const std::string& path, std::string_view bytes, std::string_view suffix,
                     std::string_view stamp) {
  std::string temporary;
  if (const int code = WriteTemporary(path, bytes, true, temporary); code != 0)
    return {false, {}, PosixFiles::ErrorText(code)};
  // The bytes are complete and flushed before they get their lasting name, so a kill during the
  // write leaves only a temporary file.
  MoveResult moved = RenameAside(temporary, path, suffix, stamp);
  if (!moved.ok) {
    PosixFiles::Remove(temporary);
    return moved;
  }
  if (const int code = PosixFiles::FlushFolder(ParentFolder(path)); code != 0)
    return {false, {}, PosixFiles::ErrorText(code)};
  return moved;
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder) {
  std::vector<std::string> names;
  PosixFiles::ListFolder(folder, names);
  std::vector<std::string> removed;
  for (const std::string& name : names) {
    const std::optional<unsigned long> writer = WriterOfTemporary(name);
    // A running writer may still be about to rename its file, so that file must stay.
    if (!writer || !PosixFiles::ProcessIsGone(*writer)) continue;
    std::string path = PathInFolder(folder, name);
    if (PosixFiles::Remove(path) == 0) removed.push_back(std::move(path));
  }
  return removed;
}

std::string PathInFolder(std::string_view folder, std::string_view fileName) {
  std::string result(folder);
  // An empty folder gets no slash, which would turn a relative name into one at the root. Both
  // "saves" and "saves/" give "saves/a".
  if (!result.empty() && result.back() != '/') result += '/';
  result.append(fileName);
  return result;
}

}  // namespace Engine
