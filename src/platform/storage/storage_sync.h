#pragma once

#include <string>

namespace Engine {

// On the desktop a file is on the disk once its write returns. In a browser the data folder is a
// copy in memory of what the page keeps in IndexedDB; the copy is handed over after every change
// (web_storage_sync.cpp), one handover at a time.
void KeepChangedFiles();

// Why the platform cannot keep files in the data folder at all (a browser in private mode, or one
// that refuses the page storage), or empty when it can.
std::string StorageUnavailableReason();

}  // namespace Engine
