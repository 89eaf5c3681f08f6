/*
 * Wraps POSIX file calls for callers that want error codes: 0 means success, and a failure comes
 * back as an errno value, or as NotARegularFile when a path to be read is neither a file nor a
 * folder. A handle is opened by OpenForReading, CreateNew or LockExclusively, used with ReadSome,
 * WriteAll or Flush, and given back with Close. The caller owns the handle once 0 is returned; on
 * failure the output parameter is left as it was. No state is kept between calls.
 */
#include "platform/storage/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace Engine::PosixFiles {

int OpenForReading(const std::string& path, int& handle) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the type check
  // below then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, as close may overwrite errno.
    const int code = errno;
    ::close(fd);
    return code;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return S_ISDIR(info.st_mode) ? EISDIR : NotARegularFile;
  }
  handle = fd;
  return 0;
}

int ReadSome(int handle, char* buffer, std::size_t size, std::size_t& count) {
  while (true) {
    const ssize_t got = ::read(handle, buffer, size);
    if (got >= 0) {
      // A count of 0 for a non-empty buffer means end of file; a short count is not an error.
      count = static_cast<std::size_t>(got);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int CreateNew(const std::string& path, int& handle) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

int WriteAll(int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: of 10 bytes with 4 written, the next pass sends the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int Flush(int handle) {
  while (::fsync(handle) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

int Close(int handle) { return ::close(handle) == 0 ? 0 : errno; }

int Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  // A hard link fails atomically when the new name is taken; where links are not supported
  // (folders, some filesystems) a check before the rename does, as nothing else renames our files.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return 0;
    const int code = errno;
    ::unlink(to.c_str());
    return code;
  }
  if (errno == EEXIST) return EEXIST;
  struct stat info {};
  // lstat does not follow links, so even a symbolic link pointing nowhere counts as a taken name.
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return Rename(from, to);
}

int Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno; }

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int FlushFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A folder we may not open for reading is treated as flushed, so the caller's save does not fail
  // over it.
  if (fd < 0) return errno == EACCES || errno == EPERM ? 0 : errno;
  int code = Flush(fd);
  ::close(fd);
  if (code == EINVAL || code == EBADF || code == EROFS || code == ENOTSUP || code == EOPNOTSUPP) code = 0;
  return code;
}

int ListFolder(const std::string& path, std::vector<std::string>& names) {
  DIR* folder = ::opendir(path.c_str());
  if (!folder) return errno;
  // readdir returns null both at the end and on an error; clearing errno beforehand tells the two
  // apart.
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int code = errno;
  ::closedir(folder);
  return code;
}

int LockExclusively(const std::string& path, int& handle) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  // flock, not fcntl: its lock belongs to the open file, so a second open in the same process
  // is refused too, and closing some other handle of the file does not drop it.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Both spellings of "already locked" become one code, so callers need to test only
    // EWOULDBLOCK.
    const int code = errno == EAGAIN ? EWOULDBLOCK : errno;
    ::close(fd);
    return code;
  }
  handle = fd;
  return 0;
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

bool ProcessIsGone(unsigned long id) {
  const auto pid = static_cast<pid_t>(id);
  // kill gives 0 and negative ids a group meaning. With a 32-bit pid_t, 4294967297 would turn into
  // 1, which the comparison back catches.
  if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;  // not one process's id
  // Signal 0 sends nothing and only checks. EPERM means the process exists, so only ESRCH counts
  // as gone.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no terminator and cuts long paths silently, so a completely filled buffer is
  // treated as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace Engine::PosixFiles
