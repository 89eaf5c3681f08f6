/*
 * Makes a uniquely named folder for a test and deletes it when its owner is destroyed, throwing if
 * it can't be made.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Testing {

TempDir::TempDir() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "cornerline-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("could not create a temporary folder in " + base.string());
  path = buffer.data();
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  std::error_code error;
  // A test may have taken permissions away; give them back so that removal can go in.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Permissions are restored before the next increment steps into the folder. Links are passed
    // over, so their targets outside keep theirs.
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(path, error);
}

}  // namespace Testing
