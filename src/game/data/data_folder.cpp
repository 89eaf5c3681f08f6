#include "game/data/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/data/designer_data.h"

#ifndef CORNERLINE_SOURCE_DATA_DIR
#error "the build defines CORNERLINE_SOURCE_DATA_DIR as the source tree's data folder"
#endif

namespace Game {

std::string LocateDataFolder() {
  if (const char* chosen = std::getenv(DataFolderVariable); chosen && *chosen) return chosen;

  // An installed game carries its data beside it. Only a folder with the road file counts, so a
  // settings folder that happens to be called "data" is not taken for it.
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = executable.parent_path() / "data";
    if (std::filesystem::is_regular_file(beside / RoadFile, error)) return beside.string();
  }
  return CORNERLINE_SOURCE_DATA_DIR;
}

}  // namespace Game
