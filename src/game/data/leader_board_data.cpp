/*
 * Turns the leaderboard file's text into score thresholds, the percentage for each, and a list of
 * phrases. Thresholds are read first because the percentages are then counted against them. A
 * value that breaks the order is reported through its own item, a wrong count through the whole
 * percentage list.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/data_reader.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace Game {

// The table is checked here, at start-up, so that the lookup in a release build, which checks
// nothing, can rely on it.
LeaderBoardSettings ReadLeaderBoardSettings(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"scoreThresholds", "percents", "encouragingPhrases"});

  LeaderBoardSettings settings;
  for (const DataReader& item : root.Field("scoreThresholds").NonEmptyItems("threshold")) {
    const int threshold = item.Int(0, 100'000'000);
    // Strictly rising, so a repeat is refused too: 100, 200, 200 fails at the third item. The
    // empty test comes first because back() needs an element.
    if (!settings.scoreThresholds.empty() && threshold <= settings.scoreThresholds.back())
      item.Fail("expected a threshold above the previous one");
    settings.scoreThresholds.push_back(threshold);
  }

  const DataReader percents = root.Field("percents");
  for (const DataReader& item : percents.NonEmptyItems("percentage")) {
    const int percent = item.Int(0, 100);
    // A higher score never beats fewer players.
    if (!settings.percents.empty() && percent < settings.percents.back())
      item.Fail("expected at least the previous percentage");
    // The 0 to 100 range checked above fits in eight bits, so the cast loses nothing.
    settings.percents.push_back(static_cast<std::uint8_t>(percent));
  }
  if (settings.percents.size() != settings.scoreThresholds.size())
    percents.Fail("expected one percentage per threshold (" + std::to_string(settings.scoreThresholds.size()) +
                  "), found " + std::to_string(settings.percents.size()));

  for (const DataReader& item : root.Field("encouragingPhrases").NonEmptyItems("phrase"))
    settings.encouragingPhrases.push_back(item.String());
  return settings;
}

}  // namespace Game
