/*
 * Does nothing to keep changed files and returns no reason.
 */
#include "platform/storage/storage_sync.h"

namespace Engine {

void KeepChangedFiles() {}
std::string StorageUnavailableReason() { return {}; }

}  // namespace Engine
