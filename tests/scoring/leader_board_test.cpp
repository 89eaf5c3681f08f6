/*
 * Checks the line that LeaderBoardSettings gives for a score. The highest threshold reached picks
 * the percent at the same index, and a score below the first threshold gets a phrase drawn at
 * random. Tables with missing or uneven lists must still give an answer, with a warning in
 * development builds.
 */
#include "scoring/leader_board_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"

namespace {

// The first two lists are paired by index: a score of 50 reaches the second threshold and so takes
// 60 percent.
LeaderBoardSettings Table() {
  LeaderBoardSettings settings;
  settings.scoreThresholds = {10, 50, 200};
  settings.percents = {20, 60, 95};
  settings.encouragingPhrases = {"keep going!", "next time!", "so close"};
  return settings;
}

TEST(LeaderBoardTest, TheHighestThresholdReachedGivesTheLine) {
  struct Case {
    int score;
    const char* line;
  };
  // Scores on both sides of each step: 49 still takes the first percent, 50 the second. Thresholds
  // are inclusive, and scores above the last one keep its percent.
  const Case cases[] = {
      {10, "you beat 20% of players"},  {11, "you beat 20% of players"},  {49, "you beat 20% of players"},
      {50, "you beat 60% of players"},  {199, "you beat 60% of players"}, {200, "you beat 95% of players"},
      {5000, "you beat 95% of players"},
  };
  const LeaderBoardSettings settings = Table();
  for (const Case& c : cases) EXPECT_EQ(settings.GetPercentOfTop(c.score), c.line) << c.score;
}

TEST(LeaderBoardTest, BelowTheFirstThresholdEveryPhraseComesUp) {
  const LeaderBoardSettings settings = Table();
  // The fixed seed makes the 180 draws the same on each run, so a phrase cannot be missed by
  // chance now and then.
  Engine::Random::Seed(7);
  std::set<std::string> seen;
  for (int score : {9, 0, -3})
    for (int i = 0; i < 60; ++i) seen.insert(settings.GetPercentOfTop(score));
  EXPECT_EQ(seen, (std::set<std::string>{"keep going!", "next time!", "so close"}));
}

// Start-up refuses such tables; built in code they must still give a line, never a crash.
TEST(LeaderBoardTest, ABrokenTableIsReportedInDevelopmentAndStillAnswers) {
  struct Case {
    std::vector<int> thresholds;
    std::vector<std::uint8_t> percents;
    std::vector<std::string> phrases;
    std::vector<std::string> warnings;
    const char* line;  // for a score of 100
  };
  // In the second table 100 reaches both thresholds but there is one percent, so 30 is the answer.
  // In the third 100 is below 500 and there is no phrase to draw, which leaves an empty line.
  const Case cases[] = {
      {{}, {}, {"go"}, {"scoreThresholds or percents array sizes are 0"}, "go"},
      {{10, 50}, {30}, {"go"}, {"scoreThresholds and percents array sizes are different"}, "you beat 30% of players"},
      {{500}, {90}, {}, {"encouragingPhrases array size is 0"}, ""},
  };
  for (const Case& c : cases) {
    // A new capture for each table, so that warnings do not add up from case to case.
    Engine::LogCapture log;
    LeaderBoardSettings settings;
    settings.scoreThresholds = c.thresholds;
    settings.percents = c.percents;
    settings.encouragingPhrases = c.phrases;
    EXPECT_EQ(settings.GetPercentOfTop(100), c.line);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              Engine::IsDevelopmentBuild() ? c.warnings : std::vector<std::string>{});
  }
}

}  // namespace
