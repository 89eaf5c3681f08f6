#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Claims the data folder for this process while the lock lives, so that two copies of the game
// playing at once cannot save over each other's progress: the second finds the folder held and
// keeps its values in memory. The lock is a file in the folder, locked without waiting and
// released by the system however the process ends, so a crash never leaves the folder held.
class DataFolderLock {
 public:
  enum class Status {
    Held,          // this process holds the folder
    HeldElsewhere, // another copy of the game holds it: do not write there
    Failed,        // the lock could not be taken for another reason (see Error)
  };

  static constexpr std::string_view FileName = "instance.lock";

  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status GetStatus() const { return status; }
  const std::string& LockPath() const { return path; }
  // The system's reason when Failed.
  const std::string& Error() const { return error; }

 private:
  std::string path;
  Status status = Status::Failed;
  std::string error;
  int handle = -1;
};

}  // namespace Engine
