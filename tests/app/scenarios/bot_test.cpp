/*
 * Checks the bot from its printed lines up to whole sessions of the real program. The first test
 * formats hand-made results; the others run the program on a temporary save folder and compare
 * what it printed with sums kept by the test and, in several cases, with the files left on disk.
 * Calling the program again on the same folder stands for a restart, while a fresh folder stands
 * for a new player. Runs are numbered from 1 but indexed from 0, so the three tutorial runs are
 * indexes 0 to 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/scenarios/bot_program.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;
using Testing::BotOutput;
using Testing::Int;
using Testing::Number;
using Testing::RunProgram;
using Testing::Text;

// Whole lines are compared, which pins the order of the keys and the number format as well as the
// values. The second half flips the flags, so that both outcomes of fell, revived, doubled and
// dangeroad are covered.
TEST(BotOutputTest, PrintsOneCompactObjectPerRunAndASummary) {
  BotRun run;
  run.run = 3;
  run.green = 12;
  run.yellow = 2;
  run.red = 1;
  run.roads = 15;
  run.width = 3.75;
  run.frames = 1804;
  run.fell = true;
  run.score = 40;
  run.best = 52;
  run.coins = 140;
  run.claimed = 25;
  run.character = 2;
  run.doubled = true;
  run.cause = "edge";
  run.hyperTaps = 7;
  run.dangeroad = true;
  EXPECT_EQ(Bot::RunLine(run), R"({"run":3,"green":12,"yellow":2,"red":1,"roads":15,"width":3.75,"frames":1804,)"
                               R"("end":"fall","score":40,"best":52,"coins":140,"claimed":25,"character":2,)"
                               R"("revived":0,"doubled":1,"cause":"edge","hyper":7,"dangeroad":1})");
  run.fell = false;
  // A whole number must still print with a decimal, as 5.0, so that width reads as a fraction in
  // any run.
  run.width = 5;
  run.revived = true;
  run.doubled = false;
  run.cause = "limit";
  run.hyperTaps = 0;
  run.dangeroad = false;
  EXPECT_EQ(Bot::RunLine(run), R"({"run":3,"green":12,"yellow":2,"red":1,"roads":15,"width":5.0,"frames":1804,)"
                               R"("end":"limit","score":40,"best":52,"coins":140,"claimed":25,"character":2,)"
                               R"("revived":1,"doubled":0,"cause":"limit","hyper":0,"dangeroad":0})");

  // 3000 frames in 0.5 seconds make 6000 frames per second.
  EXPECT_EQ(Bot::SummaryLine({2, 3000, 0.5}),
            R"({"summary":{"runs":2,"frames":3000,"wall_seconds":0.5,"frames_per_second":6000.0}})");
  EXPECT_EQ(Bot::SummaryLine({0, 0, 0}), R"({"summary":{"runs":0,"frames":0,"wall_seconds":0.0,"frames_per_second":0.0}})")
      << "no division by a zero wall time";
}

// With a spread of 0 the taps have no error, so only the time limit can end the run; that makes
// the frame count and the full road width exact.
TEST(BotPlayTest, APerfectBotTapsGreenAtEveryCornerUntilTheLimit) {
  Testing::TempDir saves;
  const BotOutput output = RunProgram({"--bot", "0", "--runs", "1", "--max-run-seconds", "120", "--seed", "1"}, saves.Path());
  ASSERT_EQ(output.runs.size(), 1u);
  const Value& run = output.runs[0];
  EXPECT_EQ(Text(run, "end"), "limit");
  // The limit counts game time at 60 frames a second: 120 seconds are 7200 frames, however fast
  // the machine runs them.
  EXPECT_EQ(Int(run, "frames"), 120 * 60);
  // Even at the base speed of 5 on the longest roads (a corner and 20) two minutes take 24 corners.
  EXPECT_GT(Int(run, "green"), 24);
  EXPECT_EQ(Int(run, "yellow"), 0);
  EXPECT_EQ(Int(run, "red"), 0);
  EXPECT_EQ(Int(run, "roads"), Int(run, "green")) << "every graded turn moves the runner on one road";
  EXPECT_EQ(Number(run, "width"), 5.0);
  EXPECT_EQ(Text(run, "cause"), "limit");
  EXPECT_GT(Int(run, "hyper"), 0) << "a streak of green turns is hypermode";
  EXPECT_EQ(Int(run, "dangeroad"), 0) << "the road was never cut";
  // Past the limit the bot lets go: the runner falls, and the screens after the fall take frames
  // of their own.
  EXPECT_GT(Int(output.summary, "frames"), 120 * 60);
}

// A spread of 0.4 is wide enough to bring out the three ways of falling within twenty runs. The
// seed is fixed, so the counts expected here do not vary from one execution to the next.
TEST(BotPlayTest, AnImpreciseBotCutsTheRoadAndFallsInEveryRun) {
  Testing::TempDir saves;
  const BotOutput output = RunProgram({"--bot", "0.4", "--runs", "20", "--seed", "1"}, saves.Path());
  ASSERT_EQ(output.runs.size(), 20u);
  std::int64_t yellow = 0, red = 0, frames = 0;
  int narrowed = 0;
  std::map<std::string, int> causes;
  for (std::size_t i = 0; i < output.runs.size(); ++i) {
    const Value& run = output.runs[i];
    SCOPED_TRACE(output.lines[i]);
    EXPECT_EQ(Int(run, "run"), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(Text(run, "end"), "fall");
    EXPECT_EQ(Int(run, "roads"), Int(run, "green") + Int(run, "yellow") + Int(run, "red"));
    EXPECT_LE(Number(run, "width"), 5.0);
    EXPECT_GT(Number(run, "width"), 0.0);
    yellow += Int(run, "yellow");
    red += Int(run, "red");
    frames += Int(run, "frames");
    // The comparison adds 1 for a run that ended on a road narrower than the full 5.0, and 0
    // otherwise.
    narrowed += Number(run, "width") < 5.0;
    const std::string cause = Text(run, "cause");
    ++causes[cause];
    EXPECT_TRUE(cause == "early" || cause == "late" || cause == "edge");
    if (cause == "edge") {
      EXPECT_LT(Number(run, "width"), 5.0) << "only a cut road has an edge to slide off";
    }
  }
  // The loop has already limited the causes to three names, so three entries mean that each of
  // them occurred.
  EXPECT_EQ(causes.size(), 3u) << "this spread taps early, taps late and slides off cut roads";
  EXPECT_GT(yellow, 0);
  EXPECT_GT(red, 0);
  EXPECT_GT(narrowed, 10) << "most falls come on a road the imperfect taps have narrowed";
  EXPECT_EQ(Int(output.summary, "runs"), 20);
  // Besides the runs' own frames: each run's press of play, and the screens after its fall.
  EXPECT_GT(Int(output.summary, "frames"), frames + 2 * 20);

  // Every run went through the session flow like a player's: counted, the tutorial three times.
  const Engine::SettingsStore settings(Engine::SettingsStore::PathIn(saves.Path()));
  EXPECT_EQ(settings.GetInt(GameManager::LastStartedTryNumberPref), 20);
  EXPECT_EQ(settings.GetInt(GameManager::TimesTutorialShownPref), 3);
}

TEST(BotPlayTest, ScoresAreKeptAndPaidOutAcrossARestart) {
  Testing::TempDir saves;
  const BotOutput first = RunProgram({"--bot", "0.25", "--runs", "5", "--seed", "2"}, saves.Path());
  ASSERT_EQ(first.runs.size(), 5u);
  std::int64_t best = 0, coins = 0;
  for (std::size_t i = 0; i < first.runs.size(); ++i) {
    const Value& run = first.runs[i];
    best = std::max(best, Int(run, "score"));
    const bool tutorial = i < 3;
    // Claimed quest coins are added beside the score because the balance on a line already
    // includes both.
    if (!tutorial) coins += Int(run, "score") + Int(run, "claimed");
    EXPECT_EQ(Int(run, "best"), best);
    EXPECT_EQ(Int(run, "coins"), coins) << "run " << i + 1 << ": the tutorial runs are not paid, every later one is";
  }
  ASSERT_GT(coins, 0);

  // The same folder with another seed: what was saved must carry over although the roads differ.
  const BotOutput second = RunProgram({"--bot", "0.25", "--runs", "1", "--seed", "9"}, saves.Path());
  ASSERT_EQ(second.runs.size(), 1u);
  const Value& run = second.runs.front();
  EXPECT_EQ(Int(run, "best"), std::max(best, Int(run, "score"))) << "the best score survived the restart";
  // This is the first run of its process but the sixth of the save, so it is past the tutorial and
  // is paid.
  EXPECT_EQ(Int(run, "coins"), coins + Int(run, "score") + Int(run, "claimed"));
}

// Through home and the start screen's offer to every run on the day's road, paid like any run,
// the day's best kept across a restart; the ordinary runs after it name no day.
TEST(BotPlayTest, TheDailyBotRacesTheDaysRoadOnEveryRun) {
  Testing::TempDir saves;
  const BotOutput daily =
      RunProgram({"--bot", "0.25", "--runs", "5", "--seed", "2", "--bot-daily", "--date", "2026-12-24"}, saves.Path());
  ASSERT_EQ(daily.runs.size(), 5u);
  std::int64_t dayBest = 0, coins = 0;
  for (std::size_t i = 0; i < daily.runs.size(); ++i) {
    const Value& run = daily.runs[i];
    dayBest = std::max(dayBest, Int(run, "score"));
    // Indexes 0 to 2 are the tutorial's; a day's run there still counts for the best score but
    // adds no coins.
    if (i >= 3) coins += Int(run, "score") + Int(run, "claimed");
    EXPECT_EQ(Text(run, "daily"), "2026-12-24") << "run " << i + 1;
    EXPECT_EQ(Int(run, "daily_best"), dayBest) << "run " << i + 1;
    EXPECT_EQ(Int(run, "best"), Int(run, "daily_best")) << "run " << i + 1 << ": only day's runs were played";
    EXPECT_EQ(Int(run, "coins"), coins) << "run " << i + 1 << ": paid as any run after the tutorial";
  }

  const BotOutput nextDay =
      RunProgram({"--bot", "0.25", "--runs", "1", "--seed", "3", "--bot-daily", "--date", "2026-12-25"}, saves.Path());
  // The earlier day's best is in the same folder, so equality with this run's own score shows that
  // it was not carried into the new day.
  EXPECT_EQ(Int(nextDay.runs.at(0), "daily_best"), Int(nextDay.runs.at(0), "score")) << "a day of its own";
  const BotOutput ordinary = RunProgram({"--bot", "0.25", "--runs", "1", "--seed", "2"}, saves.Path());
  // An ordinary run leaves the key out altogether instead of printing it empty.
  EXPECT_EQ(ordinary.runs.at(0).Find("daily"), nullptr);
  // Both days must be in the file: starting the second one adds an entry and keeps the first.
  const Engine::Json::ParseResult kept = Engine::Json::Parse(Engine::ReadFile(saves.Path() + "/daily.json").bytes);
  EXPECT_EQ(Int(*kept.value.Find("best"), "2026-12-24"), dayBest);
  EXPECT_EQ(Int(*kept.value.Find("best"), "2026-12-25"), Int(nextDay.runs.at(0), "score"));
}

// The slots' quests as the save file holds them: description and the try they were made in.
std::vector<std::string> SavedQuests(const std::string& folder) {
  const Engine::ReadResult read = Engine::ReadFile(folder + "/questSave.json");
  EXPECT_TRUE(read.ok) << read.error;
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(read.bytes);
  std::vector<std::string> quests;
  const Value* saved = parsed.value.Find("questSaveDatas");
  // A save without the array gives an empty list, which the callers' check for three quests then
  // reports.
  if (!saved || !saved->AsArray()) return quests;
  // A quest made in the fourth try ends in " @4". The try number tells a replacement from the
  // quest before it even when both have the same description.
  for (const Value& quest : *saved->AsArray())
    quests.push_back(Text(quest, "Description") + " @" + std::to_string(Int(quest, "CreationTryNumber")));
  return quests;
}

TEST(BotPlayTest, QuestsAreSavedAfterTheTutorialRunsAndPickedUpAgain) {
  Testing::TempDir saves;
  RunProgram({"--bot", "0.25", "--runs", "5", "--seed", "3"}, saves.Path());
  const std::vector<std::string> first = SavedQuests(saves.Path());
  ASSERT_EQ(first.size(), 3u) << "the runs after the tutorial ones load the quests, and leaving saves them";

  const BotOutput sixth = RunProgram({"--bot", "0.25", "--runs", "1", "--seed", "4"}, saves.Path());
  ASSERT_EQ(sixth.runs.size(), 1u);
  const std::vector<std::string> after = SavedQuests(saves.Path());
  ASSERT_EQ(after.size(), 3u);
  int kept = 0;
  // Slots are compared by position: an untouched quest must keep its place, its description and
  // its try number.
  for (std::size_t slot = 0; slot < after.size(); ++slot) {
    if (after[slot] == first[slot]) {
      ++kept;
    } else {
      EXPECT_TRUE(after[slot].ends_with(" @6")) << after[slot] << ": only a claim in the sixth run replaces a quest";
    }
  }
  EXPECT_GT(kept, 0) << "unclaimed quests carry on from the file";
  // A slot changes exactly when the run claimed coins: with nothing claimed all three entries must
  // match, and with a claim at least one must differ.
  EXPECT_EQ(kept < 3, Int(sixth.runs.front(), "claimed") > 0);
}

// The coins the bot saw claimed are the coins on disk: every run after the tutorial ones pays its
// score and its claims, the settings file holds the last balance, and the quest save holds no
// completed quest left behind, since the bot claims each one its dialogs show.
TEST(BotPlayTest, ClaimedQuestCoinsAreTheOnesOnDisk) {
  Testing::TempDir saves;
  const BotOutput output = RunProgram({"--bot", "0.25", "--runs", "12", "--seed", "1"}, saves.Path());
  ASSERT_EQ(output.runs.size(), 12u);
  std::int64_t coins = 0, claimed = 0;
  for (std::size_t i = 0; i < output.runs.size(); ++i) {
    const Value& run = output.runs[i];
    SCOPED_TRACE(output.lines[i]);
    const bool tutorial = i < 3;
    if (tutorial) {
      EXPECT_EQ(Int(run, "claimed"), 0) << "no quests are loaded in the tutorial runs";
    } else {
      // No doubling is expected here, as this bot is started without an ad policy: a run that
      // scores 40 and claims 25 adds 65.
      coins += Int(run, "score") + Int(run, "claimed");
    }
    claimed += Int(run, "claimed");
    EXPECT_EQ(Int(run, "coins"), coins);
  }
  ASSERT_GT(claimed, 0) << "the seed's runs complete quests";
  EXPECT_EQ(Engine::SettingsStore(Engine::SettingsStore::PathIn(saves.Path())).GetInt("totalCoins"), coins);

  const Engine::ReadResult read = Engine::ReadFile(saves.Path() + "/questSave.json");
  ASSERT_TRUE(read.ok) << read.error;
  const Engine::Json::ParseResult save = Engine::Json::Parse(read.bytes);
  const Value* quests = save.value.Find("questSaveDatas");
  // The checks run from left to right, so a missing key or a value of another type fails the
  // assertion before anything is dereferenced.
  ASSERT_TRUE(quests && quests->AsArray() && quests->AsArray()->size() == 3);
  for (const Value& quest : *quests->AsArray()) {
    EXPECT_EQ(quest.Find("IsCompleted")->AsBool(), false) << Text(quest, "Description");
    EXPECT_EQ(quest.Find("IsClaimed")->AsBool(), false) << Text(quest, "Description");
  }
}

// Each play gets a folder of its own, since scores, tries and quests saved by one would change the
// next, and the seed would no longer be the only difference.
TEST(BotPlayTest, TheSameSeedPlaysTheSameRuns) {
  const std::vector<std::string> args = {"--bot", "0.3", "--runs", "4", "--seed", "7", "--max-run-seconds", "60"};
  Testing::TempDir first, second, third;
  const BotOutput a = RunProgram(args, first.Path());
  const BotOutput b = RunProgram(args, second.Path());
  ASSERT_EQ(a.runs.size(), 4u);
  // The last line is dropped because the summary holds the wall time, which differs between two
  // equal plays; its frame count is compared separately below.
  EXPECT_EQ(std::vector<std::string>(a.lines.begin(), a.lines.end() - 1),
            std::vector<std::string>(b.lines.begin(), b.lines.end() - 1));
  EXPECT_EQ(Int(a.summary, "frames"), Int(b.summary, "frames"));

  std::vector<std::string> otherSeed = args;
  // Index 5 is the value that follows --seed, so inserting an argument ahead of it means changing
  // this index too.
  otherSeed[5] = "8";
  const BotOutput c = RunProgram(otherSeed, third.Path());
  // The first run is enough to tell the seeds apart, as both start from an empty save.
  EXPECT_NE(a.lines.front(), c.lines.front());
}

}  // namespace
