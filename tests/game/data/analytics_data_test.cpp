/*
 * Tests how the JSON text of the analytics settings becomes a settings record, and how bad values
 * are refused. Most checks build a valid document in memory, change at most one thing, serialize
 * it and pass the text to the reader, so parsing is exercised along with validation. The remaining
 * test loads the data folder that ships with the game and looks at the values in it.
 */
#include "game/data/analytics_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/data_complaint.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

constexpr const char* File = "data/analytics.json";
// Both keys have the 32 hexadecimal digits the reader demands. They differ, so a mix-up of the two
// fields would show, and this one mixes upper and lower case because both must be accepted.
constexpr const char* DevelopmentKey = "0123456789abcdef0123456789ABCDEF";
constexpr const char* ReleaseKey = "fedcba9876543210fedcba9876543210";

Value Destination(const char* endpoint) {
  Value destination = Value::MakeObject();
  destination.Set("endpoint", endpoint);
  destination.Set("developmentKey", DevelopmentKey);
  destination.Set("releaseKey", ReleaseKey);
  return destination;
}

Value ValidAnalytics() {
  Value root = Value::MakeObject();
  root.Set("logging", true);
  root.Set("sendData", false);
  root.Set("productAnalytics", Destination("https://events.example/batch"));
  // Empty text is a valid endpoint, while a missing endpoint is refused, as the appEvents row
  // further down shows.
  root.Set("appEvents", Destination(""));
  return root;
}

Services::AnalyticsSettings Read(const Value& root) {
  return Game::ReadAnalyticsSettings(Engine::Json::Serialize(root), File);
}

TEST(AnalyticsDataTest, AValidFileBecomesTheSettingsAndTheBuildPicksItsKey) {
  const Services::AnalyticsSettings settings = Read(ValidAnalytics());
  EXPECT_TRUE(settings.logging);
  EXPECT_FALSE(settings.sendData);
  EXPECT_EQ(settings.productAnalytics.endpoint, "https://events.example/batch");
  EXPECT_EQ(settings.appEvents.endpoint, "");
  // One run checks only the key of its own build kind; the other key is covered when the tests run
  // in the other kind.
  EXPECT_EQ(settings.productAnalytics.KeyForBuild(), Engine::IsDevelopmentBuild() ? DevelopmentKey : ReleaseKey);
}

// What ships sends nothing anywhere: both endpoints are empty.
TEST(AnalyticsDataTest, TheShippedFileSendsDataToNoEndpoint) {
  const Services::AnalyticsSettings settings = Game::LoadDesignerData(Game::LocateDataFolder()).analytics;
  EXPECT_TRUE(settings.sendData);
  EXPECT_FALSE(settings.logging);
  EXPECT_EQ(settings.productAnalytics.endpoint, "");
  EXPECT_EQ(settings.appEvents.endpoint, "");
}

// A bad key is named by its field, never quoted: it is a setting of the build.
TEST(AnalyticsDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  // The explicit Value& return type matters: without it the lambda would return a copy, and the
  // edits would never reach the document. In the key rows, the first value is one digit short (31)
  // and the second has the right length but ends in g.
  const auto product = [](Value& r) -> Value& { return *r.Find("productAnalytics"); };
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[&](Value& r) { product(r).Set("releaseKey", "0123456789abcdef0123456789abcde"); },
       "data/analytics.json: productAnalytics.releaseKey: expected 32 hexadecimal digits"},
      {[&](Value& r) { product(r).Set("developmentKey", "0123456789abcdef0123456789abcdeg"); },
       "data/analytics.json: productAnalytics.developmentKey: expected 32 hexadecimal digits"},
      {[&](Value& r) { product(r).Set("endpoint", "http://events.example/batch"); },
       "data/analytics.json: productAnalytics.endpoint: expected empty text or an https:// address"},
      {[&](Value& r) { r.Find("appEvents")->Erase("endpoint"); }, "data/analytics.json: appEvents.endpoint: missing"},
      {[](Value& r) { r.Set("sendData", "yes"); }, "data/analytics.json: sendData: expected true or false"},
  };
  for (const auto& c : cases) {
    // A fresh document for each row keeps one row's damage out of the next.
    Value root = ValidAnalytics();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

}  // namespace
