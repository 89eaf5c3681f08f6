#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_stats.h"
#include "core/game_difficulties.h"
#include "game/data/ads_data.h"
#include "game/data/character_look.h"
#include "game/data/scenery_data.h"
#include "game/data/scoring_data.h"
#include "game/data/screens_data.h"
#include "game/data/share_data.h"
#include "game/data/sounds_data.h"
#include "platform/text/font_library.h"
#include "quests/data/slot_quest_data.h"
#include "scoring/character_list.h"
#include "scoring/leader_board_settings.h"
#include "services/analytics/analytics_settings.h"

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

// Where the runner's ground probes sit, for a runner heading +x, in world units from its feet.
struct RunnerProbes {
  float frontReach = 0;   // ahead of the feet: the runner falls once this leaves the road
  float backReach = 0;    // behind: a tap counts for a corner only once this is on it too
  float sideReach = 0;    // to either side: the runner falls sideways once this hangs over
  float height = 0;       // above the feet, for the front, back and side probes
  float middleHeight = 0; // above the feet, for the probe that finds the piece underfoot
};

// The characters file: the characters for sale and the look of each, in the same order.
struct CharactersData {
  CharacterList list;
  std::vector<CharacterLook> looks;
};

// Everything the designers author, read once at start-up.
struct DesignerData {
  RoadData road;
  CharacterStats characterStats;
  RunnerProbes runnerProbes;
  CharactersData characters;
  LeaderBoardSettings leaderBoard;
  ScoringData scoring;
  AdsData ads;
  Services::AnalyticsSettings analytics;
  Quests::Data::SlotsQuestDatas quests;
  ScreensData screens;
  ShareData share;
  BackgroundLayout scenery;
  // Every sound, its clip rendered from the file's recipe (or, for a loop, being rendered).
  std::vector<Sound> sounds;
  // The faces every text is measured and drawn with, from the folder's fonts/.
  std::shared_ptr<const Engine::FontLibrary> fonts;
  // Of the files that can change how a run plays and scores (the road, the runner, the
  // characters, the scoring): a replay made with other ones is another run (see DataHash).
  std::uint32_t runDataHash = 0;
};

inline constexpr const char* RoadFile = "road.json";
inline constexpr const char* CharacterStatsFile = "character_stats.json";
inline constexpr const char* RunnerFile = "runner.json";
inline constexpr const char* CharactersFile = "characters.json";
inline constexpr const char* LeaderBoardFile = "leaderboard.json";
inline constexpr const char* FontsFolder = "fonts";

// Reads every designer file in the folder and its fonts. A missing or malformed file or value
// throws DesignerDataError with one message naming the file (and the field).
DesignerData LoadDesignerData(const std::string& folder, LoopRendering loops = LoopRendering::BeforeStart);
// The road file's text; `file` is how complaints name it.
RoadData ReadRoadData(std::string_view text, std::string_view file);
// The runner's speeds; `file` is how complaints name it.
CharacterStats ReadCharacterStats(std::string_view text, std::string_view file);
// The runner's probe placement; `file` is how complaints name it.
RunnerProbes ReadRunnerProbes(std::string_view text, std::string_view file);
// The characters for sale; `file` is how complaints name it.
CharactersData ReadCharacters(std::string_view text, std::string_view file);
// The score standing table; `file` is how complaints name it.
LeaderBoardSettings ReadLeaderBoardSettings(std::string_view text, std::string_view file);

}  // namespace Game
