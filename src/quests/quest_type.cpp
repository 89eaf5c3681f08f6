/*
 * Turns a quest type into text for log lines, using the type's number as the index into a table of
 * names.
 */
#include "quests/quest_type.h"

#include <array>

namespace Quests {

namespace {

// An entry's position is its type's number, so "CollapseRoadNTimes" stands at index 14. The unused
// type 5 keeps its entry too; without it each later name would move down by one.
constexpr std::array<const char*, static_cast<std::size_t>(LastQuestType) + 1> Names = {
    "Unset",
    "GetNPoints",
    "GetNPointsGlobal",
    "CompleteNTaps",
    "CompleteNTapsGlobal",
    "UnusedCompleteNPerfectTaps",
    "CompleteNGreenTapsGlobal",
    "CompleteNGreenTapsInARow",
    "CompleteNTapsHypermode",
    "CompleteNTapsHypermodeGlobal",
    "CompleteNTapsHypermodeInARow",
    "CompleteNTapsDangeroad",
    "CompleteNTapsDangeroadGlobal",
    "CompleteNTapsDangeroadInARow",
    "CollapseRoadNTimes",
    "CollapseRoadNTimesGlobal",
    "CollapseRoadNTimesInARow",
    "PlayNTimesGlobal",
    "FallNTimesGlobal",
    "CreateNDangeroadsGlobal",
    "BeatBestScore",
    "UnblockSkin",
    "CompleteNGreenTaps",
    "CompleteNYellowTaps",
    "CompleteNRedTaps",
    "CompleteNTrafficLightsGlobal",
};

}  // namespace

std::string Name(QuestType type) {
  const auto number = static_cast<std::int32_t>(type);
  // Checked before the table is indexed: 26 comes back as "26" and -1 as "-1".
  if (number < 0 || number > static_cast<std::int32_t>(LastQuestType)) return std::to_string(number);
  return Names[static_cast<std::size_t>(number)];
}

}  // namespace Quests
