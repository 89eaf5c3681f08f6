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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
