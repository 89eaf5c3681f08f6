#include "game/data/designer_data.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "core/sequence.h"
#include "core/tile_manager.h"
#include "game/data/analytics_data.h"
#include "game/data/data_reader.h"
#include "game/data/designer_data_error.h"
#include "game/data/quests_data.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "platform/storage/posix_files.h"
#include "platform/text/font_load_error.h"
#include "replay/data_hash.h"

namespace Game {

namespace {

// Far beyond any designer file; a bigger one is a mistake, not data.
constexpr std::size_t MaxFileBytes = 1024 * 1024;
// A straight longer than this would take the runner minutes and loses float precision nearby.
constexpr double LongestSegment = 1000;
constexpr double LongestDisappearTime = 60;
// A cut lays some thirty pieces; a longer gap between their falls would keep the road crumbling
// for most of a minute.
constexpr double LongestBetweenFalls = 1;

std::string ReadText(const std::string& path) {
  Engine::ReadResult read = Engine::ReadFile(path, MaxFileBytes);
  switch (read.status) {
    case Engine::ReadStatus::Ok: return std::move(read.bytes);
    case Engine::ReadStatus::Missing: throw DesignerDataError(path + ": file not found");
    case Engine::ReadStatus::TooLarge:
      throw DesignerDataError(path + ": larger than " + std::to_string(MaxFileBytes) + " bytes");
    case Engine::ReadStatus::Unreadable: break;
  }
  throw DesignerDataError(path + ": cannot be read (" + read.error + ")");
}

std::shared_ptr<const Sequence> ReadSequence(const DataReader& reader) {
  reader.ExpectOnlyFields({"isRandom", "segments"});
  auto sequence = std::make_shared<Sequence>();
  sequence->IsRandom = reader.Bool("isRandom");
  for (const DataReader& segment : reader.Field("segments").NonEmptyItems("length"))
    sequence->Segments.push_back(segment.Float(NumberRange::Above(0, LongestSegment)));
  return sequence;
}

SequenceList ReadSequences(const DataReader& reader) {
  SequenceList sequences;
  for (const DataReader& item : reader.NonEmptyItems("sequence")) sequences.push_back(ReadSequence(item));
  return sequences;
}

}  // namespace

RoadData ReadRoadData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields(
      {"difficulty", "sequencesEasy", "sequencesMedium", "sequencesHard", "tileManager", "roadSplitter",
       "fallingManager"});

  RoadData road;
  road.difficulties.difficulty = root.Field("difficulty").OneOf<Difficulties>(
      {{"Easy", Difficulties::Easy}, {"Medium", Difficulties::Medium}, {"Hard", Difficulties::Hard}});
  road.difficulties.sequencesEasy = ReadSequences(root.Field("sequencesEasy"));
  road.difficulties.sequencesMedium = ReadSequences(root.Field("sequencesMedium"));
  road.difficulties.sequencesHard = ReadSequences(root.Field("sequencesHard"));

  const DataReader tiles = root.Field("tileManager");
  tiles.ExpectOnlyFields({"tileDisappearTime", "dangeroadThreshold"});
  road.tileDisappearTime = tiles.Float("tileDisappearTime", NumberRange::Between(0, LongestDisappearTime));
  road.dangeroadThreshold = tiles.Float("dangeroadThreshold", NumberRange::Between(0, TileManager::BaseRoadWidth));

  // A tolerance band wider than the road would make every tap green.
  const DataReader splitter = root.Field("roadSplitter");
  splitter.ExpectOnlyFields({"absoluteTapTolerance", "relativeTapTolerance", "testHangover"});
  road.absoluteTapTolerance =
      splitter.Float("absoluteTapTolerance", NumberRange::Between(0, TileManager::BaseRoadWidth * 0.5));
  road.relativeTapTolerance = splitter.Float("relativeTapTolerance", NumberRange::Between(0, 0.5));
  // A cut takes twice the hangover off the road: beyond half its width nothing would be left.
  constexpr double WidestHangover = TileManager::BaseRoadWidth * 0.5;
  road.testHangover = splitter.Float("testHangover", NumberRange::Between(-WidestHangover, WidestHangover));

  const DataReader fallings = root.Field("fallingManager");
  fallings.ExpectOnlyFields({"betweenFallsTime"});
  road.betweenFallsTime = fallings.Float("betweenFallsTime", NumberRange::Between(0, LongestBetweenFalls));
  return road;
}

CharacterStats ReadCharacterStats(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"baseSpeed", "baseAcceleration", "speedIncreaseForTap", "beforeSpeedRecoveryDelay",
                         "speedRecoveryTime", "maxSpeedIncreaseStreak"});
  // A runner that never moves could not reach its first corner; beyond these limits one frame
  // would carry it across a whole corner, or a turn would stop it for seconds.
  constexpr double FastestSpeed = 60;
  constexpr double LongestPause = 2;
  // Read in file order, so the first bad field is the one named.
  const float baseSpeed = root.Float("baseSpeed", NumberRange::Above(0, FastestSpeed));
  const float baseAcceleration = root.Float("baseAcceleration", NumberRange::Between(0, FastestSpeed));
  const float speedIncreaseForTap = root.Float("speedIncreaseForTap", NumberRange::Between(0, FastestSpeed));
  const float delay = root.Float("beforeSpeedRecoveryDelay", NumberRange::Between(0, LongestPause));
  const float recovery = root.Float("speedRecoveryTime", NumberRange::Between(0, LongestPause));
  const float maxStreak = root.Float("maxSpeedIncreaseStreak", NumberRange::Between(0, 100));
  return CharacterStats(baseSpeed, baseAcceleration, speedIncreaseForTap, delay, recovery, maxStreak);
}

RunnerProbes ReadRunnerProbes(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"probes"});
  const DataReader probes = root.Field("probes");
  probes.ExpectOnlyFields({"frontReach", "backReach", "sideReach", "height", "middleHeight"});
  // Probes beyond half a road's width would test road the runner is not on.
  constexpr double FarthestReach = 2.5;
  RunnerProbes result;
  result.frontReach = probes.Float("frontReach", NumberRange::Between(0, FarthestReach));
  result.backReach = probes.Float("backReach", NumberRange::Between(0, FarthestReach));
  result.sideReach = probes.Float("sideReach", NumberRange::Between(0, FarthestReach));
  // Above the feet, so a probe never starts inside the road it looks for.
  result.height = probes.Float("height", NumberRange::Above(0, 10));
  result.middleHeight = probes.Float("middleHeight", NumberRange::Above(0, 10));
  return result;
}

DesignerData LoadDesignerData(const std::string& folder, LoopRendering loops) {
  DataHash runData;
  // The text of a file that can change a run, taken into the hash as it is read.
  const auto readRunFile = [&runData](const std::string& path, const char* name) {
    std::string text = ReadText(path);
    runData.AddFile(name, text);
    return text;
  };
  const std::string roadPath = Engine::PosixFiles::JoinPath(folder, RoadFile);
  DesignerData data;
  data.road = ReadRoadData(readRunFile(roadPath, RoadFile), roadPath);
  const std::string statsPath = Engine::PosixFiles::JoinPath(folder, CharacterStatsFile);
  data.characterStats = ReadCharacterStats(readRunFile(statsPath, CharacterStatsFile), statsPath);
  const std::string runnerPath = Engine::PosixFiles::JoinPath(folder, RunnerFile);
  data.runnerProbes = ReadRunnerProbes(readRunFile(runnerPath, RunnerFile), runnerPath);
  const std::string charactersPath = Engine::PosixFiles::JoinPath(folder, CharactersFile);
  data.characters = ReadCharacters(readRunFile(charactersPath, CharactersFile), charactersPath);
  const std::string leaderBoardPath = Engine::PosixFiles::JoinPath(folder, LeaderBoardFile);
  data.leaderBoard = ReadLeaderBoardSettings(ReadText(leaderBoardPath), leaderBoardPath);
  const std::string scoringPath = Engine::PosixFiles::JoinPath(folder, ScoringFile);
  data.scoring = ReadScoringData(readRunFile(scoringPath, ScoringFile), scoringPath);
  data.runDataHash = runData.Value();
  const std::string adsPath = Engine::PosixFiles::JoinPath(folder, AdsFile);
  data.ads = ReadAdsData(ReadText(adsPath), adsPath);
  const std::string analyticsPath = Engine::PosixFiles::JoinPath(folder, AnalyticsFile);
  data.analytics = ReadAnalyticsSettings(ReadText(analyticsPath), analyticsPath);
  const std::string questsPath = Engine::PosixFiles::JoinPath(folder, QuestsFile);
  data.quests = ReadQuestsData(ReadText(questsPath), questsPath);
  const std::string screensPath = Engine::PosixFiles::JoinPath(folder, ScreensFile);
  data.screens = ReadScreensData(ReadText(screensPath), screensPath);
  const std::string sharePath = Engine::PosixFiles::JoinPath(folder, ShareFile);
  data.share = ReadShareData(ReadText(sharePath), sharePath);
  const std::string sceneryPath = Engine::PosixFiles::JoinPath(folder, SceneryFile);
  data.scenery = ReadSceneryData(ReadText(sceneryPath), sceneryPath);
  const std::string soundsPath = Engine::PosixFiles::JoinPath(folder, SoundsFile);
  data.sounds = ReadSounds(ReadText(soundsPath), soundsPath, loops);
  try {
    data.fonts = Engine::FontLibrary::Load(Engine::PosixFiles::JoinPath(folder, FontsFolder));
  } catch (const Engine::FontLoadError& error) {
    throw DesignerDataError(error.what());
  }
  return data;
}

}  // namespace Game
