#include "platform/storage/storage_sync.h"

#include <cstdlib>

// The page's side, in src/platform/web/page_files.js. Under node there is no IndexedDB: the data
// folder is on the disk, or in memory without --data-dir.
extern "C" {
void cornerline_saved_folder_hand_over();
char* cornerline_saved_folder_unavailable();
}

namespace Engine {

void KeepChangedFiles() { cornerline_saved_folder_hand_over(); }

std::string StorageUnavailableReason() {
  char* reason = cornerline_saved_folder_unavailable();
  if (!reason) return {};
  std::string text(reason);
  std::free(reason);
  return text;
}

}  // namespace Engine
