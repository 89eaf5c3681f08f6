/*
 * Carries the PosixFiles functions of the web build over to JavaScript. Most of them only turn a
 * C++ string into a C pointer and pass back the page's result code, with handles and counts coming
 * back through pointers. ListFolder does more, as it unpacks a joined string and frees it.
 */
#include <cstdlib>

#include "platform/storage/posix_files.h"

// The page's files (src/platform/web/page_files.js): in memory in the browser, node's own under
// node. Each call returns 0 or an errno value, as the desktop's do.
extern "C" {
int cornerline_file_open_for_reading(const char* path, int* handle);
int cornerline_file_read(int handle, char* buffer, std::size_t size, std::size_t* count);
int cornerline_file_create_new(const char* path, int* handle);
int cornerline_file_write(int handle, const char* bytes, std::size_t size);
int cornerline_file_flush(int handle);
int cornerline_file_close(int handle);
// Serves both Rename and RenameNoReplace; the flag alone tells them apart.
int cornerline_file_rename(const char* from, const char* to, bool noReplace);
int cornerline_file_remove(const char* path);
int cornerline_file_make_folder(const char* path);
int cornerline_file_kind(const char* path);  // 0 nothing, 1 a regular file, 2 a folder, 3 other
int cornerline_file_flush_folder(const char* path);
// The string belongs to the caller, who releases it with free; on null, code tells why.
char* cornerline_file_list_folder(const char* path, int* code);  // names joined by '/'
int cornerline_file_lock(const char* path, int* handle);
unsigned long cornerline_process_id();
bool cornerline_process_is_gone(unsigned long id);
}

namespace Engine::PosixFiles {

int OpenForReading(const std::string& path, int& handle) {
  return cornerline_file_open_for_reading(path.c_str(), &handle);
}

int ReadSome(int handle, char* buffer, std::size_t size, std::size_t& count) {
  return cornerline_file_read(handle, buffer, size, &count);
}

int CreateNew(const std::string& path, int& handle) { return cornerline_file_create_new(path.c_str(), &handle); }

// Passes pointer and length, so the bytes may contain zeros and need no terminator.
int WriteAll(int handle, std::string_view bytes) { return cornerline_file_write(handle, bytes.data(), bytes.size()); }

int Flush(int handle) { return cornerline_file_flush(handle); }

int Close(int handle) { return cornerline_file_close(handle); }

int Rename(const std::string& from, const std::string& to) {
  return cornerline_file_rename(from.c_str(), to.c_str(), false);
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  return cornerline_file_rename(from.c_str(), to.c_str(), true);
}

int Remove(const std::string& path) { return cornerline_file_remove(path.c_str()); }

int MakeFolder(const std::string& path) { return cornerline_file_make_folder(path.c_str()); }

// False for a path that does not exist as well as for one that is something else.
bool IsFolder(const std::string& path) { return cornerline_file_kind(path.c_str()) == 2; }

bool IsRegularFile(const std::string& path) { return cornerline_file_kind(path.c_str()) == 1; }

int FlushFolder(const std::string& path) { return cornerline_file_flush_folder(path.c_str()); }

// Appends to names without clearing it. From "a/b" the first pass takes "a" and drops two
// characters; the second finds no slash, takes "b" and empties rest. A file name cannot contain
// '/', so the separator is unambiguous.
int ListFolder(const std::string& path, std::vector<std::string>& names) {
  int code = 0;
  char* joined = cornerline_file_list_folder(path.c_str(), &code);
  // An empty folder is not this case: it comes as an empty string, which skips the loop and
  // returns 0.
  if (!joined) return code;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    names.emplace_back(rest.substr(0, slash));
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
  }
  // rest points into this buffer, so it is freed only after the loop; names holds copies.
  std::free(joined);
  return 0;
}

int LockExclusively(const std::string& path, int& handle) { return cornerline_file_lock(path.c_str(), &handle); }

unsigned long ProcessId() { return cornerline_process_id(); }

bool ProcessIsGone(unsigned long id) { return cornerline_process_is_gone(id); }

// A page has no program file, and the bot's data comes from the package.
std::string ExecutablePath() { return {}; }

}  // namespace Engine::PosixFiles
