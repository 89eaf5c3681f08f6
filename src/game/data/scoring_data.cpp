/*
 * Builds the scoring rules and the popups' motion, colour and text size from the scoring file's
 * text. Helpers turn JSON lists into offsets, colours and texts, checking a list's length before
 * its contents. Both sections refuse unknown fields, and a value outside its limits ends the read,
 * so a caller gets complete data or an error.
 */
#include "game/data/scoring_data.h"

#include <string>
#include <vector>

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

// Far beyond any sensible tuning, and small enough that a whole run's score stays an int.
constexpr int MostPoints = 100;
// Hypermode needs a streak of the cap less one, and the shortest streak that can raise it is one.
constexpr int ShortestStreakCap = 2;
constexpr int LongestStreakCap = 100;
// A popup beyond this would stand off the screen around the runner.
constexpr double FarthestOffset = 20;
constexpr double LongestPopupTime = 10;
constexpr double FastestRise = 50;
constexpr double FastestGrowth = 10;
constexpr double LargestText = 10;

// Returns exactly count numbers, each within range, which lets Offset and Colour index the result
// without checks. A wrong length is reported on the list, a bad number on its own item.
std::vector<float> Numbers(const DataReader& reader, std::size_t count, NumberRange range) {
  const std::vector<DataReader> items = reader.Items();
  if (items.size() != count) reader.Fail("expected a list of " + std::to_string(count) + " numbers");
  std::vector<float> numbers;
  for (const DataReader& item : items) numbers.push_back(item.Float(range));
  return numbers;
}

// In x, y, z order, negatives allowed: [0, 2.5, -1] passes, while [0, 21, 0] fails at its second
// number.
Engine::Vec3 Offset(const DataReader& reader) {
  const std::vector<float> xyz = Numbers(reader, 3, NumberRange::Between(-FarthestOffset, FarthestOffset));
  return {xyz[0], xyz[1], xyz[2]};
}

// Alpha must be given, and parts run from 0 to 1, so a colour written on a 0 to 255 scale is
// refused.
Engine::Color Colour(const DataReader& reader) {
  const std::vector<float> rgba = Numbers(reader, 4, NumberRange::Between(0, 1));
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Keeps the file's order and any repeats; an empty list is refused, so there is at least one text
// to show.
std::vector<std::string> Texts(const DataReader& reader) {
  std::vector<std::string> texts;
  for (const DataReader& item : reader.NonEmptyItems("text")) texts.push_back(item.String());
  return texts;
}

}  // namespace

ScoringData ReadScoringData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"scoreManager", "scorePopup"});

  ScoringData data;
  const DataReader score = root.Field("scoreManager");
  score.ExpectOnlyFields({"pointsForTap", "extraPointsForGreatTap", "greatStreakCap", "popupOffset",
                          "secondPopupOffset", "normalTapPopupText", "extraGreatTapPopupTexts",
                          "maxStreakGreatTapPopupTexts"});
  // A reference into data, as is motion below, so the values land directly in the object returned.
  ScoreRules& rules = data.rules;
  rules.pointsForTap = score.Int("pointsForTap", 0, MostPoints);
  rules.extraPointsForGreatTap = score.Int("extraPointsForGreatTap", 0, MostPoints);
  // At the lowest cap, 2, the streak needed is 2 - 1 = 1; a cap of 1 would bring it down to 0.
  rules.greatStreakCap = score.Int("greatStreakCap", ShortestStreakCap, LongestStreakCap);
  rules.popupOffset = Offset(score.Field("popupOffset"));
  rules.secondPopupOffset = Offset(score.Field("secondPopupOffset"));
  rules.normalTapPopupText = score.String("normalTapPopupText");
  rules.extraGreatTapPopupTexts = Texts(score.Field("extraGreatTapPopupTexts"));
  rules.maxStreakGreatTapPopupTexts = Texts(score.Field("maxStreakGreatTapPopupTexts"));

  const DataReader popup = root.Field("scorePopup");
  popup.ExpectOnlyFields({"beforeDisappearTime", "disappearTime", "moveYSpeed", "increaseScaleAmount", "textColor",
                          "textSize"});
  ScorePopupMotion& motion = data.popupMotion;
  motion.beforeDisappearTime = popup.Float("beforeDisappearTime", NumberRange::Between(0, LongestPopupTime));
  // The fade divides by its length.
  motion.disappearTime = popup.Float("disappearTime", NumberRange::Above(0, LongestPopupTime));
  motion.moveYSpeed = popup.Float("moveYSpeed", NumberRange::Between(0, FastestRise));
  // Shrinking would turn the text inside out once the scale passed 0.
  motion.increaseScaleAmount = popup.Float("increaseScaleAmount", NumberRange::Between(0, FastestGrowth));
  data.popupColor = Colour(popup.Field("textColor"));
  data.popupTextSize = popup.Float("textSize", NumberRange::Above(0, LargestText));
  return data;
}

}  // namespace Game
