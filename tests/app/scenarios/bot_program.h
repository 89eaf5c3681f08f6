/*
 * Runs the game inside the test process from a list of arguments, captures what it prints and
 * parses the lines as JSON, so that scenario tests can check a bot's runs key by key.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/log.h"
#include "platform/storage/json.h"

namespace Testing {

// What the real program printed for one bot invocation, line by line and parsed.
struct BotOutput {
  std::vector<std::string> lines;
  std::vector<Engine::Json::Value> runs;
  Engine::Json::Value summary;
};

inline BotOutput RunProgram(std::vector<std::string> args, const std::string& dataDir) {
  args.insert(args.end(), {"--headless", "--data-dir", dataDir});
  std::string error;
  const std::optional<CommandLine> line = CommandLine::Parse(args, error);
  EXPECT_TRUE(line) << error;
  // The expectation above does not stop the test, so a rejected command line yields an output
  // without runs or lines.
  if (!line) return {};
  Engine::LogCapture quiet;
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunGame(*line), 0);
  std::istringstream printed(testing::internal::GetCapturedStdout());

  BotOutput output;
  for (std::string text; std::getline(printed, text);) {
    output.lines.push_back(text);
    Engine::Json::ParseResult parsed = Engine::Json::Parse(text);
    EXPECT_TRUE(parsed.ok) << text;
    // The summary's text stays in lines but its value is kept out of runs; as it is printed last,
    // an index into runs finds the same run in lines.
    if (const Engine::Json::Value* summary = parsed.value.Find("summary"))
      output.summary = *summary;
    else
      output.runs.push_back(parsed.value);
  }
  EXPECT_FALSE(output.summary.IsNull()) << "the summary comes last";
  return output;
}

// The key must be present, since the result of Find is dereferenced at once; a value that is no
// integer reads as -1.
inline std::int64_t Int(const Engine::Json::Value& object, const char* key) {
  return object.Find(key)->AsInteger().value_or(-1);
}
inline double Number(const Engine::Json::Value& object, const char* key) {
  return object.Find(key)->AsDouble().value_or(-1);
}
inline std::string Text(const Engine::Json::Value& object, const char* key) { return *object.Find(key)->AsString(); }

}  // namespace Testing
