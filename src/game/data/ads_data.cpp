/*
 * Turns the ads file's text into an AdsData, or throws DesignerDataError at the first value that
 * breaks a rule. The text is parsed once, and a reader placed at the root then hands out readers
 * for the fields, checking values as they are copied. Those readers only refer to the parsed
 * document, so it stays a local until the result is filled.
 */
#include "game/data/ads_data.h"

#include <algorithm>
#include <string>

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

constexpr std::size_t GameIdDigits = 7;
// Longer waits would keep a player staring at a grey button or a still video for minutes.
constexpr double LongestLoad = 60;
constexpr double LongestPlay = 120;

// The size test is needed because all_of accepts an empty string; eight digits fail on it too.
bool IsGameId(const std::string& text) {
  return text.size() == GameIdDigits && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

AdsData ReadAdsData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"gameId", "testMode", "localService"});

  AdsData ads;
  const DataReader gameId = root.Field("gameId");
  ads.gameId = gameId.String();
  // The complaint is built from the digit count alone, so a rejected identifier does not appear in
  // it.
  if (!IsGameId(ads.gameId)) gameId.Fail("expected " + std::to_string(GameIdDigits) + " decimal digits");
  ads.testMode = root.Bool("testMode");

  const DataReader local = root.Field("localService");
  local.ExpectOnlyFields(
      {"placements", "loadSeconds", "playSeconds", "result", "unrewardedPlacements", "unrewardedCloseSeconds"});
  for (const DataReader& item : local.Field("placements").NonEmptyItems("placement"))
    ads.localService.placements.push_back(item.String());
  ads.localService.loadSeconds = local.Float("loadSeconds", NumberRange::Between(0, LongestLoad));
  ads.localService.playSeconds = local.Float("playSeconds", NumberRange::Between(0, LongestPlay));
  ads.localService.result = local.Field("result").OneOf<Engine::AdResult>(
      {{"failed", Engine::AdResult::Failed}, {"skipped", Engine::AdResult::Skipped}, {"finished", Engine::AdResult::Finished}});
  // An empty list passes here, unlike placements, but the field must still be present.
  for (const DataReader& item : local.Field("unrewardedPlacements").Items())
    ads.localService.unrewardedPlacements.push_back(item.String());
  ads.localService.unrewardedCloseSeconds = local.Float("unrewardedCloseSeconds", NumberRange::Between(0, LongestPlay));
  return ads;
}

}  // namespace Game
