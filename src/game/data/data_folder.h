#pragma once

#include <string>

namespace Game {

inline constexpr const char* DataFolderVariable = "CORNERLINE_DATA_DIR";

// Where the designer files are: the folder named by CORNERLINE_DATA_DIR when it is set, else a
// "data" folder next to the executable that holds the road file, else the source tree's.
std::string LocateDataFolder();

}  // namespace Game
