/*
 * Checks how ads settings are read from JSON text, and the wording of the complaint when a value
 * is broken. Most of the work starts from a fully valid tree built in memory, which Read turns
 * into text and hands to the real reader, so parsing is exercised along with the field checks. A
 * separate test loads the shipped data folder instead.
 */
#include "game/data/ads_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/data_complaint.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

// The text comes from memory, so this only names its source; the expected complaints below repeat
// it and must change with it.
constexpr const char* File = "data/ads.json";

// Builds a fresh tree on each call, so a caller may spoil its copy freely.
Value ValidAds() {
  Value local = Value::MakeObject();
  local.Set("placements", Value(Value::Array{"rewardedVideo", "Revive"}));
  local.Set("loadSeconds", 0.5);
  // A whole number among fractional durations: the reader has to accept both forms.
  local.Set("playSeconds", 2);
  local.Set("result", "skipped");
  local.Set("unrewardedPlacements", Value(Value::Array{"video"}));
  local.Set("unrewardedCloseSeconds", 1.5);
  Value root = Value::MakeObject();
  root.Set("gameId", "0123456");
  root.Set("testMode", true);
  root.Set("localService", std::move(local));
  return root;
}

Game::AdsData Read(const Value& root) { return Game::ReadAdsData(Engine::Json::Serialize(root), File); }

TEST(AdsDataTest, AValidFileBecomesTheIdentifierAndTheLocalServicesSettings) {
  const Game::AdsData ads = Read(ValidAds());
  EXPECT_EQ(ads.gameId, "0123456");
  EXPECT_TRUE(ads.testMode);
  EXPECT_EQ(ads.localService.placements, (std::vector<std::string>{"rewardedVideo", "Revive"}));
  EXPECT_DOUBLE_EQ(ads.localService.loadSeconds, 0.5);
  EXPECT_DOUBLE_EQ(ads.localService.playSeconds, 2);
  EXPECT_EQ(ads.localService.result, Engine::AdResult::Skipped);
  EXPECT_EQ(ads.localService.unrewardedPlacements, (std::vector<std::string>{"video"}));
  EXPECT_DOUBLE_EQ(ads.localService.unrewardedCloseSeconds, 1.5);
}

TEST(AdsDataTest, TheShippedFileServesTheGamesThreePlacements) {
  const Game::AdsData ads = Game::LoadDesignerData(Game::LocateDataFolder()).ads;
  EXPECT_EQ(ads.gameId.size(), 7u);
  EXPECT_FALSE(ads.testMode);
  // Vector equality also fixes the order of the placements.
  EXPECT_EQ(ads.localService.placements, (std::vector<std::string>{"rewardedVideo", "video", "Revive"}));
  EXPECT_EQ(ads.localService.result, Engine::AdResult::Finished);
}

// A bad identifier is named by its field, never quoted: it is a setting of the build.
TEST(AdsDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  // The explicit reference return matters: a deduced type would copy the object, and the edits
  // would never reach the root.
  const auto local = [](Value& r) -> Value& { return *r.Find("localService"); };
  // 98765432 fails with eight digits and 98765x4 with a letter among seven characters, while the
  // unquoted 9876543 fails on its type.
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[](Value& r) { r.Set("gameId", "98765432"); }, "data/ads.json: gameId: expected 7 decimal digits"},
      {[](Value& r) { r.Set("gameId", "98765x4"); }, "data/ads.json: gameId: expected 7 decimal digits"},
      {[](Value& r) { r.Set("gameId", 9876543); }, "data/ads.json: gameId: expected text"},
      {[](Value& r) { r.Erase("testMode"); }, "data/ads.json: testMode: missing"},
      {[&](Value& r) { local(r).Set("placements", Value::MakeArray()); },
       "data/ads.json: localService.placements: expected at least one placement"},
      {[&](Value& r) { local(r).Set("playSeconds", -1); },
       "data/ads.json: localService.playSeconds: expected a number of at least 0"},
      {[&](Value& r) { local(r).Set("result", "watched"); },
       "data/ads.json: localService.result: expected one of failed, skipped, finished"},
      {[&](Value& r) { local(r).Erase("unrewardedCloseSeconds"); },
       "data/ads.json: localService.unrewardedCloseSeconds: missing"},
  };
  for (const auto& c : cases) {
    // Rebuilt per case, so one broken field cannot mask the next.
    Value root = ValidAds();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

}  // namespace
