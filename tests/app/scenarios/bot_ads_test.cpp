#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenarios/bot_program.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;
using Testing::BotOutput;
using Testing::Int;
using Testing::RunProgram;
using Testing::Text;

constexpr int Runs = 12;
// The first runs are the tutorial's: no quests, so no second chance and nothing paid to double.
constexpr int TutorialRuns = 3;

bool IsTutorial(int run) { return run <= TutorialRuns; }
bool StartsWithIntervalAd(int run) { return run % 5 == 0; }

// Twelve runs of one seed played by a bot that watches every ad and by one that skips them. Up to
// the first fall of the first run with quests both play the very same game.
class BotAdsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    watchSaves = new Testing::TempDir;
    skipSaves = new Testing::TempDir;
    watched = new BotOutput(Play("watch", *watchSaves));
    skipped = new BotOutput(Play("skip", *skipSaves));
  }
  static void TearDownTestSuite() {
    delete watched;
    delete skipped;
    delete watchSaves;
    delete skipSaves;
  }
  static BotOutput Play(const char* policy, const Testing::TempDir& saves) {
    return RunProgram({"--bot", "0.25", "--runs", std::to_string(Runs), "--seed", "1", "--bot-ads", policy},
                      saves.Path());
  }

  static inline Testing::TempDir* watchSaves = nullptr;
  static inline Testing::TempDir* skipSaves = nullptr;
  static inline BotOutput* watched = nullptr;
  static inline BotOutput* skipped = nullptr;
};

// Each run past the tutorial is revived at its first fall and has its coins doubled; the balance
// on every line, and on disk at the end, holds twice each score.
TEST_F(BotAdsTest, AWatcherIsRevivedOnceARunAndPaidEachScoreTwice) {
  ASSERT_EQ(watched->runs.size(), std::size_t{Runs});
  std::int64_t coins = 0;
  for (int run = 1; run <= Runs; ++run) {
    const Value& line = watched->runs[run - 1];
    SCOPED_TRACE(watched->lines[run - 1]);
    EXPECT_EQ(Int(line, "revived"), IsTutorial(run) ? 0 : 1);
    EXPECT_EQ(Int(line, "doubled"), IsTutorial(run) ? 0 : 1);
    if (!IsTutorial(run)) coins += 2 * Int(line, "score") + Int(line, "claimed");
    EXPECT_EQ(Int(line, "coins"), coins);
  }
  EXPECT_EQ(Engine::SettingsStore(Engine::SettingsStore::PathIn(watchSaves->Path())).GetInt("totalCoins"), coins);
}

// The skipper fell for good where the watcher was revived: the watcher's run carried on from that
// road, its frames and its score counted on past the skipper's.
TEST_F(BotAdsTest, ARevivedRunGoesOnFromWhereItFell) {
  const Value& revived = watched->runs[TutorialRuns];
  const Value& ended = skipped->runs[TutorialRuns];
  ASSERT_EQ(Int(revived, "revived"), 1);
  EXPECT_GT(Int(revived, "frames"), Int(ended, "frames"));
  EXPECT_GT(Int(revived, "score"), Int(ended, "score"));
  EXPECT_GT(Int(revived, "roads"), Int(ended, "roads"));
  EXPECT_GE(Int(revived, "green"), Int(ended, "green"));
}

TEST_F(BotAdsTest, ASkipperIsPaidNothing) {
  ASSERT_EQ(skipped->runs.size(), std::size_t{Runs});
  std::int64_t coins = 0;
  for (int run = 1; run <= Runs; ++run) {
    const Value& line = skipped->runs[run - 1];
    SCOPED_TRACE(skipped->lines[run - 1]);
    EXPECT_EQ(Int(line, "revived"), 0);
    EXPECT_EQ(Int(line, "doubled"), 0);
    if (!IsTutorial(run)) coins += Int(line, "score") + Int(line, "claimed");
    EXPECT_EQ(Int(line, "coins"), coins);
  }
  EXPECT_EQ(Engine::SettingsStore(Engine::SettingsStore::PathIn(skipSaves->Path())).GetInt("totalCoins"), coins);
}

// --- the analytics the ads produce ---------------------------------------------------------

std::string Field(const char* key, std::int64_t value) { return " " + std::string(key) + "=" + std::to_string(value); }

// Each event of an outbox as one line: its name and the properties that tell it apart. Quest
// claims are left out: they come from the quests, not from the ads.
std::vector<std::string> Outbox(const std::string& folder, const char* file) {
  const Engine::ReadResult read = Engine::ReadFile(folder + "/" + file);
  EXPECT_TRUE(read.ok) << read.error;
  std::vector<std::string> events;
  std::istringstream lines(read.bytes);
  for (std::string text; std::getline(lines, text);) {
    const Value event = Engine::Json::Parse(text).value;
    if (const Value* name = event.Find("event_name")) {
      const Value* parameters = event.Find("parameters");
      events.push_back(*name->AsString() + (parameters ? " " + Text(*parameters, "AdType") : ""));
      continue;
    }
    const std::string name = Text(event, "event_type");
    const Value& p = *event.Find("event_properties");
    const auto field = [&p](const char* key) { return Field(key, Int(p, key)); };
    if (name == "StartSessionParams")
      events.push_back(name + field("best_scores") + field("coins_balance") + field("total_tries"));
    else if (name == "WatchAdvertisement")
      events.push_back(name + " " + Text(p, "ad_type") + field("success ") + field("current_scores") +
                       field("total_tries"));
    else if (name == "TryResult")
      events.push_back(name + field("try_number") + field("scores_get ") + field("coins_get") + field("best_scores") +
                       field("coins_balance") + field("perfect_taps") + field("total_taps"));
    else if (name != "QuestComplete")
      events.push_back(name);
  }
  return events;
}

// What a bot's twelve runs must have sent, worked out from its lines: a level per start; the
// interval ad at starts 5 and 10; then, past the tutorial, the revive at the first fall, the run's
// result with its coins before any double, and the double. A watcher's ads all succeed, a
// skipper's none.
void ExpectOutboxes(const BotOutput& output, const Testing::TempDir& saves, bool watching) {
  const int success = watching ? 1 : 0;
  std::vector<std::string> appEvents{"activate_app"};
  std::vector<std::string> productEvents{"StartSessionParams" + Field("best_scores", 0) + Field("coins_balance", 0) +
                                         Field("total_tries", 0)};
  for (int run = 1; run <= Runs; ++run) {
    const Value& line = output.runs[run - 1];
    const std::int64_t score = Int(line, "score");
    appEvents.push_back("level_achieved");
    if (StartsWithIntervalAd(run)) {
      appEvents.insert(appEvents.end(), {"AdsWatchTry Ad5", "AdsSuccessWatch Ad5"});
      productEvents.push_back("WatchAdvertisement ad5" + Field("success ", success) + Field("current_scores", 0) +
                              Field("total_tries", run));
    }
    if (IsTutorial(run)) continue;
    appEvents.insert(appEvents.end(),
                     {"AdsWatchTry Revive", "AdsSuccessWatch Revive", "AdsWatchTry X2", "AdsSuccessWatch X2"});
    productEvents.push_back("WatchAdvertisement revive" + Field("success ", success) + Field("current_scores", 0) +
                            Field("total_tries", run));
    productEvents.push_back("TryResult" + Field("try_number", run) + Field("scores_get ", score) +
                            Field("coins_get", score) + Field("best_scores", Int(line, "best")) +
                            Field("coins_balance", Int(line, "coins") - success * score) +
                            Field("perfect_taps", Int(line, "green")) +
                            Field("total_taps", Int(line, "green") + Int(line, "yellow") + Int(line, "red")));
    productEvents.push_back("WatchAdvertisement x2" + Field("success ", success) + Field("current_scores", score) +
                            Field("total_tries", run));
  }
  EXPECT_EQ(Outbox(saves.Path(), "analytics-app-events.jsonl"), appEvents);
  EXPECT_EQ(Outbox(saves.Path(), "analytics-product.jsonl"), productEvents);
}

TEST_F(BotAdsTest, TheOutboxesHoldEveryAdsAttemptAndResultInOrder) {
  {
    SCOPED_TRACE("watching");
    ExpectOutboxes(*watched, *watchSaves, true);
  }
  SCOPED_TRACE("skipping");
  ExpectOutboxes(*skipped, *skipSaves, false);
}

}  // namespace
