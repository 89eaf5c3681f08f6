#pragma once

#include <string_view>

#include "presentation/background_layout.h"

namespace Game {

inline constexpr const char* SceneryFile = "scenery.json";

// The scenery file: where the decorations beside the road go; `file` is how complaints name it.
BackgroundLayout ReadSceneryData(std::string_view text, std::string_view file);

}  // namespace Game
