#pragma once

#include <cstdint>
#include <string>

namespace Quests {

// The kind of a quest. The numbers are written into the quest save file, so they never change.
enum class QuestType : std::int32_t {
  Unset = 0,  // no quest
  GetNPoints = 1,
  GetNPointsGlobal = 2,
  CompleteNTaps = 3,
  CompleteNTapsGlobal = 4,
  UnusedCompleteNPerfectTaps = 5,  // kept so the numbers after it stay put; no quest is of this type
  CompleteNGreenTapsGlobal = 6,
  CompleteNGreenTapsInARow = 7,
  CompleteNTapsHypermode = 8,
  CompleteNTapsHypermodeGlobal = 9,
  CompleteNTapsHypermodeInARow = 10,
  CompleteNTapsDangeroad = 11,
  CompleteNTapsDangeroadGlobal = 12,
  CompleteNTapsDangeroadInARow = 13,
  CollapseRoadNTimes = 14,
  CollapseRoadNTimesGlobal = 15,
  CollapseRoadNTimesInARow = 16,
  PlayNTimesGlobal = 17,
  FallNTimesGlobal = 18,
  CreateNDangeroadsGlobal = 19,
  BeatBestScore = 20,
  UnblockSkin = 21,
  CompleteNGreenTaps = 22,
  CompleteNYellowTaps = 23,
  CompleteNRedTaps = 24,
  CompleteNTrafficLightsGlobal = 25,
};

inline constexpr QuestType LastQuestType = QuestType::CompleteNTrafficLightsGlobal;

// The type as log lines write it: its name, never its number. A number that names no type (read
// from a damaged save) is written as the number, so the line still says what was there.
std::string Name(QuestType type);

}  // namespace Quests
