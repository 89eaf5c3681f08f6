#pragma once

#include <string>
#include <string_view>

#include "core/character_stats.h"
#include "core/game_difficulties.h"

namespace Game {

// The road file: the sequences of every difficulty and the road's tuning values.
struct RoadData {
  GameDifficulties difficulties;
  float tileDisappearTime = 0;
  float dangeroadThreshold = 0;
  float absoluteTapTolerance = 0;
  float relativeTapTolerance = 0;
  float testHangover = 0;
  float betweenFallsTime = 0;
};

// Everything the designers author, read once at start-up.
struct DesignerData {
  RoadData road;
  CharacterStats characterStats;
};

inline constexpr const char* RoadFile = "road.json";
inline constexpr const char* CharacterStatsFile = "character_stats.json";

// Reads every designer file in the folder. A missing or malformed file or value throws
// DesignerDataError with one message naming the file and the field.
DesignerData LoadDesignerData(const std::string& folder);
// The road file's text; `file` is how complaints name it.
RoadData ReadRoadData(std::string_view text, std::string_view file);
// The runner's speeds; `file` is how complaints name it.
CharacterStats ReadCharacterStats(std::string_view text, std::string_view file);

}  // namespace Game
