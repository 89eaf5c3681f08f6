#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The only place that talks to the operating system's file calls. Everything above it works
// with these few operations, so a platform without POSIX files replaces their one file: the
// desktop's are desktop_posix_files.cpp, the web build's web_posix_files.cpp (the page's files,
// in memory or node's). Operations return 0 on success or an errno value.
namespace Engine::PosixFiles {

// Returned when a path names something other than a regular file (a folder, a pipe, ...).
inline constexpr int NotARegularFile = -1;

std::string ErrorText(int code);

// Opens an existing regular file for reading without blocking on pipes or devices.
int OpenForReading(const std::string& path, int& handle);
// Reads up to size bytes; count is 0 at the end of the file.
int ReadSome(int handle, char* buffer, std::size_t size, std::size_t& count);
// Creates a new file; EEXIST when the name is taken.
int CreateNew(const std::string& path, int& handle);
int WriteAll(int handle, std::string_view bytes);
int Flush(int handle);  // to the storage device, not just the kernel
int Close(int handle);

int Rename(const std::string& from, const std::string& to);  // replaces to
int RenameNoReplace(const std::string& from, const std::string& to);  // EEXIST when to exists
int Remove(const std::string& path);
int MakeFolder(const std::string& path);  // EEXIST when something has that name
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
// Makes a rename inside the folder durable. Filesystems that cannot flush folders count as
// success.
int FlushFolder(const std::string& path);

// The names in a folder, without "." and "..".
int ListFolder(const std::string& path, std::vector<std::string>& names);
// Opens path (creating it) and locks it for this open file alone, without waiting: EWOULDBLOCK
// when another open file holds the lock, in this process or another. Closing the handle (or
// the process ending in any way) releases it.
int LockExclusively(const std::string& path, int& handle);

unsigned long ProcessId();
// True only when no process has this id; one we may not signal is alive.
bool ProcessIsGone(unsigned long id);
// Local time as YYYYMMDD-HHMMSS.
std::string TimeStampNow();
// The running program's file; empty where the system does not say.
std::string ExecutablePath();

// name inside folder, one slash between: name alone when folder is empty or name is absolute.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace Engine::PosixFiles
