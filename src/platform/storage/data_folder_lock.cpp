#include "platform/storage/data_folder_lock.h"

#include <cerrno>

#include "platform/storage/atomic_file.h"
#include "platform/storage/posix_files.h"

namespace Engine {

DataFolderLock::DataFolderLock(const std::string& folder) : path(PathInFolder(folder, FileName)) {
  const int code = PosixFiles::LockExclusively(path, handle);
  if (code == 0) {
    status = Status::Held;
  } else if (code == EWOULDBLOCK) {
    status = Status::HeldElsewhere;
  } else {
    status = Status::Failed;
    error = PosixFiles::ErrorText(code);
  }
}

// The file stays: removing it would let a copy that opened it a moment earlier lock a file
// that no longer has a name, while a third copy locks a new one.
DataFolderLock::~DataFolderLock() {
  if (handle >= 0) PosixFiles::Close(handle);
}

}  // namespace Engine
