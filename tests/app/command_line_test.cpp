#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string message;
  auto line = CommandLine::Parse(args, message);
  if (error) *error = message;
  return line;
}

TEST(CommandLineTest, ReadsTheHeadlessRun) {
  auto line = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "7"});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->frames, 120);
  EXPECT_EQ(line->dataDir, "/tmp/x");
  EXPECT_EQ(line->seed, 7u);
}

TEST(CommandLineTest, ReadsTheBotRun) {
  auto line = Parse({"--headless", "--bot", "0.4", "--runs", "20", "--max-run-seconds", "120.5", "--seed", "1"});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->botSigma, 0.4);
  EXPECT_EQ(line->runs, 20);
  EXPECT_EQ(line->maxRunSeconds, 120.5);
  auto perfect = Parse({"--headless", "--bot", "0"});
  ASSERT_TRUE(perfect);
  EXPECT_EQ(perfect->botSigma, 0.0);
  EXPECT_FALSE(perfect->runs) << "the bot's own default applies";
}

TEST(CommandLineTest, ReadsTheWindowedRun) {
  auto line = Parse({"--bot", "0.15", "--seed", "3", "--exit-after", "6", "--screenshot", "shot.png", "--size", "720x1280"});
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->headless);
  EXPECT_EQ(line->botSigma, 0.15);
  EXPECT_EQ(line->exitAfter, 6.0);
  EXPECT_EQ(line->screenshot, "shot.png");
  EXPECT_EQ(line->windowWidth, 720);
  EXPECT_EQ(line->windowHeight, 1280);
  auto plain = Parse({});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->windowWidth, 540) << "a portrait phone's window by default";
  EXPECT_EQ(plain->windowHeight, 960);
  EXPECT_FALSE(plain->exitAfter);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAMessageNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--headless", "--frames", "-3"}, "--frames needs a whole number of 0 or more, not \"-3\""},
      {{"--headless", "--frames", "12x"}, "--frames needs a whole number of 0 or more, not \"12x\""},
      {{"--frames", "10"}, "--frames goes with --headless"},
      {{"--seed", "abc"}, "--seed needs a whole number of 0 or more, not \"abc\""},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--fly"}, "unknown argument \"--fly\""},
      {{"--headless", "--bot", "-0.1"}, "--bot needs a spread of 0 or more, not \"-0.1\""},
      {{"--headless", "--bot", "nan"}, "--bot needs a spread of 0 or more, not \"nan\""},
      {{"--headless", "--bot", "1e999"}, "--bot needs a spread of 0 or more, not \"1e999\""},
      {{"--bot", "0.4", "--runs", "2"}, "--runs goes with --headless --bot"},
      {{"--size", "540"}, "--size needs a size such as 540x960, not \"540\""},
      {{"--size", "0x960"}, "--size needs a size such as 540x960, not \"0x960\""},
      {{"--size", "540x-9"}, "--size needs a size such as 540x960, not \"540x-9\""},
      {{"--exit-after", "-1"}, "--exit-after needs a number of seconds above 0, not \"-1\""},
      {{"--exit-after", "nan"}, "--exit-after needs a number of seconds above 0, not \"nan\""},
      {{"--screenshot", ""}, "--screenshot needs a file"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot goes with the window, not with --headless"},
      {{"--headless", "--size", "10x10"}, "--size goes with the window, not with --headless"},
      {{"--headless", "--bot", "0", "--frames", "10"}, "--frames does not go with --bot, which plays until its runs end"},
      {{"--headless", "--bot", "0", "--runs", "0"}, "--runs needs a whole number of 1 or more, not \"0\""},
      {{"--headless", "--runs", "3"}, "--runs goes with --bot"},
      {{"--headless", "--bot", "0", "--max-run-seconds", "0"},
       "--max-run-seconds needs a number of seconds above 0, not \"0\""},
      {{"--headless", "--max-run-seconds", "5"}, "--max-run-seconds goes with --bot"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
