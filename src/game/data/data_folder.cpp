#include "game/data/data_folder.h"

#include <cstdlib>

#include "game/data/designer_data.h"
#include "platform/storage/posix_files.h"

#ifndef CORNERLINE_SOURCE_DATA_DIR
#error "the build defines CORNERLINE_SOURCE_DATA_DIR as the source tree's data folder"
#endif

namespace Game {

std::string LocateDataFolder() {
  if (const char* chosen = std::getenv(DataFolderVariable); chosen && *chosen) return chosen;

  // An installed game carries its data beside it. Only a folder with the road file counts, so a
  // settings folder that happens to be called "data" is not taken for it.
  const std::string executable = Engine::PosixFiles::ExecutablePath();
  if (const std::size_t slash = executable.rfind('/'); slash != std::string::npos) {
    const std::string beside = Engine::PosixFiles::JoinPath(executable.substr(0, slash), "data");
    if (Engine::PosixFiles::IsRegularFile(Engine::PosixFiles::JoinPath(beside, RoadFile))) return beside;
  }
  return CORNERLINE_SOURCE_DATA_DIR;
}

}  // namespace Game
