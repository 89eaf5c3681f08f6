/*
 * Tests how a command line is read, and that the usage text, the flag table and the README agree.
 * Two parameterized suites feed argument lists to CommandLine::Parse: accepted ones are compared
 * with a whole expected CommandLine, refused ones with the exact error text. The remaining tests
 * take CommandLineFlags() as their reference and hold the usage lines, the parser's words for a
 * missing value and the README rows against it. A change to a flag's spelling, help or messages
 * therefore usually has to be made in several places together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/command_line_flags.h"

// Lets a failed comparison show which member differs.
void PrintTo(const CommandLine& line, std::ostream* out) {
  auto optional = [](const auto& value) {
    std::ostringstream text;
    // The test is on the optional, not on the value in it, so a bot spread of 0 prints as "0" and
    // only an absent one prints as "none".
    if (value)
      text << *value;
    else
      text << "none";
    return text.str();
  };
  *out << "{headless " << line.headless << ", frames " << line.frames << ", dataDir \"" << line.dataDir
       << "\", seed " << optional(line.seed) << ", help " << line.help << ", bot " << optional(line.botSigma)
       << ", runs " << optional(line.runs) << ", maxRunSeconds " << optional(line.maxRunSeconds) << ", size "
       << line.windowWidth << "x" << line.windowHeight << ", exitAfter " << optional(line.exitAfter)
       << ", screenshot \"" << line.screenshot << "\"}";
}

namespace {

// Shared by the printers of both case types. Each argument is quoted, so that an empty one, as in
// --data-dir "", stays visible in a failure.
void PrintArgs(const std::vector<std::string>& args, std::ostream* out) {
  *out << "cornerline";
  for (const std::string& arg : args) *out << " \"" << arg << "\"";
}

// One command line that must parse. Members that a case does not name in `expected` keep the
// defaults of CommandLine, so the comparison also catches a flag that changes something besides
// its own member.
struct Accepted {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // What follows the program name; the name itself is not passed to Parse.
  std::vector<std::string> args;
  CommandLine expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type it prints.
void PrintTo(const Accepted& accepted, std::ostream* out) { PrintArgs(accepted.args, out); }

// Empty on purpose: it gives the suite its name and ties it to its parameter type.
class AcceptedCommandLineTest : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLineTest, ReadsWhatItAsksFor) {
  std::string error;
  const std::optional<CommandLine> line = CommandLine::Parse(GetParam().args, error);
  // Has to be an ASSERT: the next line dereferences the result. The parser's own message is shown
  // when it refuses the line.
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(*line, GetParam().expected);
}

// The designated initializers must name members in the order CommandLine declares them, whatever
// the order of the flags. Several cases sit on a limit: the seed 18446744073709551615 is the
// largest 64-bit value, and 1x16384 has the smallest and the largest side allowed, while the
// rejected cases try 0 and 16385. The lambda at the end makes test names such as
// CommandLine/AcceptedCommandLineTest.ReadsWhatItAsksFor/PerfectBot.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AcceptedCommandLineTest,
    testing::Values(
        // A portrait phone's window, a clock seed and a person playing.
        Accepted{"Nothing", {}, {.windowWidth = 540, .windowHeight = 960}},
        Accepted{"HeadlessFrames",
                 {"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--seed", "7"},
                 {.headless = true, .frames = 120, .dataDir = "/tmp/x", .seed = 7}},
        Accepted{"HeadlessBot",
                 {"--headless", "--bot", "0.4", "--runs", "20", "--max-run-seconds", "120.5", "--seed", "1"},
                 {.headless = true, .seed = 1, .botSigma = 0.4, .runs = 20, .maxRunSeconds = 120.5}},
        // No --runs: the bot's own default applies.
        Accepted{"PerfectBot", {"--headless", "--bot", "0"}, {.headless = true, .botSigma = 0.0}},
        Accepted{"WindowedBot",
                 {"--bot", "0.15", "--seed", "3", "--exit-after", "6", "--screenshot", "shot.png", "--size", "720x1280"},
                 {.seed = 3, .botSigma = 0.15, .windowWidth = 720, .windowHeight = 1280, .exitAfter = 6.0,
                  .screenshot = "shot.png"}},
        // Repeatable pictures: a window of fixed frames, the bot stopping on its last post-game screen.
        Accepted{"WindowedBotForScreenshots",
                 {"--bot", "0.4", "--runs", "1", "--frames", "900", "--ui-dump", "ui.json", "--screenshot", "s.png"},
                 {.frames = 900, .botSigma = 0.4, .runs = 1, .screenshot = "s.png", .uiDump = "ui.json"}},
        Accepted{"BotWatchingAds", {"--headless", "--bot", "0.25", "--bot-ads", "watch"},
                 {.headless = true, .botSigma = 0.25, .botAds = BotAdsPolicy::Watch}},
        Accepted{"BotSharing", {"--bot", "0.25", "--bot-share"}, {.botSigma = 0.25, .botShare = true}},
        Accepted{"BotSkippingAds", {"--bot", "0.25", "--bot-ads", "skip"},
                 {.botSigma = 0.25, .botAds = BotAdsPolicy::Skip}},
        // The bot races the day's road of a day set for it.
        Accepted{"BotOnADaysRoad", {"--headless", "--bot", "0.25", "--bot-daily", "--date", "2024-02-29"},
                 {.headless = true, .botSigma = 0.25, .botDaily = true, .date = "2024-02-29"}},
        Accepted{"HeadlessScreenSize", {"--headless", "--size", "1080x2340", "--ui-dump", "ui.json"},
                 {.headless = true, .windowWidth = 1080, .windowHeight = 2340, .uiDump = "ui.json"}},
        Accepted{"FlagsInAnyOrder", {"--frames", "0", "--headless"}, {.headless = true, .frames = 0}},
        Accepted{"LastOfARepeatedFlagCounts",
                 {"--seed", "1", "--size", "10x10", "--seed", "2", "--size", "20x30"},
                 {.seed = 2, .windowWidth = 20, .windowHeight = 30}},
        Accepted{"LargestSeed",
                 {"--seed", "18446744073709551615"},
                 {.seed = std::numeric_limits<std::uint64_t>::max()}},
        Accepted{"SidesAtTheirBounds", {"--size", "1x16384"}, {.windowWidth = 1, .windowHeight = 16384}},
        Accepted{"NumberWithAnExponent", {"--exit-after", "1e2"}, {.exitAfter = 100.0}},
        Accepted{"SharedRun", {"--headless", "--replay-code", "AQID-_"}, {.headless = true, .replayCode = "AQID-_"}},
        Accepted{"Help", {"--help"}, {.help = true}},
        Accepted{"ShortHelp", {"-h"}, {.help = true}}),
    [](const testing::TestParamInfo<Accepted>& info) { return info.param.name; });

struct Rejected {
  const char* name;
  std::vector<std::string> args;
  // Compared in full, so rewording an error in the parser or in the flag table means changing it
  // here too.
  std::string message;
};
void PrintTo(const Rejected& rejected, std::ostream* out) { PrintArgs(rejected.args, out); }

class RejectedCommandLineTest : public testing::TestWithParam<Rejected> {};

// Both checks are EXPECTs, so a line that is wrongly accepted still shows what was left in
// `error`.
TEST_P(RejectedCommandLineTest, NamesTheFlagAndItsValue) {
  std::string error;
  EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
  EXPECT_EQ(error, GetParam().message);
}

// The cases cover unknown flags, missing values, values of the wrong form or range, and flags that
// do not go together. A flag standing where a value belongs is reported as such, so "--data-dir
// --seed 3" does not take "--seed" for a folder, while "-3" after --frames is judged as a bad
// number. --exit-after comes before --headless in one case, which shows that combinations are
// judged on the whole line and not as each flag is read. 2025-02-29 is refused where 2024-02-29 is
// accepted, as only 2024 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RejectedCommandLineTest,
    testing::Values(
        Rejected{"UnknownFlag", {"--fly"}, "unknown argument \"--fly\""},
        Rejected{"FlagWithAnEqualsSign", {"--seed=1"}, "unknown argument \"--seed=1\""},
        Rejected{"MissingValue", {"--frames"}, "--frames needs a number of frames"},
        Rejected{"FlagForAFolder", {"--data-dir", "--seed", "3"}, "--data-dir needs a folder, not the flag \"--seed\""},
        Rejected{"ShortFlagForANumber", {"--headless", "--frames", "-h"},
                 "--frames needs a number of frames, not the flag \"-h\""},
        Rejected{"NegativeFrames", {"--headless", "--frames", "-3"}, "--frames needs a whole number of 0 or more, not \"-3\""},
        Rejected{"FramesWithTrailingText", {"--headless", "--frames", "12x"},
                 "--frames needs a whole number of 0 or more, not \"12x\""},
        Rejected{"FramesBeyondAnInt", {"--headless", "--frames", "99999999999"},
                 "--frames needs a whole number of 0 or more, not \"99999999999\""},
        Rejected{"SeedNotANumber", {"--seed", "abc"}, "--seed needs a whole number of 0 or more, not \"abc\""},
        Rejected{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number of 0 or more, not \"-1\""},
        Rejected{"EmptyFolder", {"--data-dir", ""}, "--data-dir needs a folder"},
        Rejected{"NegativeSpread", {"--headless", "--bot", "-0.1"}, "--bot needs a spread of 0 or more, not \"-0.1\""},
        Rejected{"SpreadNotANumber", {"--headless", "--bot", "nan"}, "--bot needs a spread of 0 or more, not \"nan\""},
        Rejected{"SpreadBeyondADouble", {"--headless", "--bot", "1e999"},
                 "--bot needs a spread of 0 or more, not \"1e999\""},
        Rejected{"SizeWithOneSide", {"--size", "540"}, "--size needs a size such as 540x960, not \"540\""},
        Rejected{"SizeWithThreeSides", {"--size", "540x960x2"}, "--size needs a size such as 540x960, not \"540x960x2\""},
        Rejected{"ZeroWidth", {"--size", "0x960"}, "--size needs a size such as 540x960, not \"0x960\""},
        Rejected{"NegativeHeight", {"--size", "540x-9"}, "--size needs a size such as 540x960, not \"540x-9\""},
        Rejected{"WidthBeyondAnyScreen", {"--size", "16385x960"},
                 "--size needs a size such as 540x960, not \"16385x960\""},
        Rejected{"NegativeExitAfter", {"--exit-after", "-1"}, "--exit-after needs a number of seconds above 0, not \"-1\""},
        Rejected{"ExitAfterNotANumber", {"--exit-after", "nan"},
                 "--exit-after needs a number of seconds above 0, not \"nan\""},
        Rejected{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs a file"},
        Rejected{"HeadlessScreenshot", {"--headless", "--screenshot", "a.png"},
                 "--screenshot goes with the window, not with --headless"},
        Rejected{"HeadlessExitAfter", {"--exit-after", "3", "--headless"},
                 "--exit-after goes with the window, not with --headless"},
        Rejected{"BotWithFrames", {"--headless", "--bot", "0", "--frames", "10"},
                 "--frames does not go with --headless --bot, which plays until its runs end"},
        Rejected{"ZeroRuns", {"--headless", "--bot", "0", "--runs", "0"},
                 "--runs needs a whole number of 1 or more, not \"0\""},
        Rejected{"FractionOfARun", {"--headless", "--bot", "0", "--runs", "2.5"},
                 "--runs needs a whole number of 1 or more, not \"2.5\""},
        Rejected{"RunsWithoutBot", {"--headless", "--runs", "3"}, "--runs goes with --bot"},
        Rejected{"EmptyReplayCode", {"--replay-code", ""}, "--replay-code needs a replay code"},
        Rejected{"ReplayCodeWithBot", {"--bot", "0.2", "--replay-code", "AQID"},
                 "--replay-code does not go with --bot, which plays runs of its own"},
        Rejected{"UnknownAdsPolicy", {"--bot", "0", "--bot-ads", "watc"}, "--bot-ads needs watch or skip, not \"watc\""},
        Rejected{"ShareWithoutBot", {"--bot-share"}, "--bot-share goes with --bot"},
        Rejected{"AdsPolicyWithoutBot", {"--headless", "--bot-ads", "skip"}, "--bot-ads goes with --bot"},
        Rejected{"DayNotOfTheCalendar", {"--date", "2025-02-29"},
                 "--date needs a day of the calendar written YYYY-MM-DD, not \"2025-02-29\""},
        Rejected{"DayWrittenOtherwise", {"--date", "24.12.2026"},
                 "--date needs a day of the calendar written YYYY-MM-DD, not \"24.12.2026\""},
        Rejected{"DaysRoadWithoutBot", {"--headless", "--bot-daily"}, "--bot-daily goes with --bot"},
        Rejected{"ZeroRunSeconds", {"--headless", "--bot", "0", "--max-run-seconds", "0"},
                 "--max-run-seconds needs a number of seconds above 0, not \"0\""},
        Rejected{"RunSecondsWithoutBot", {"--headless", "--max-run-seconds", "5"}, "--max-run-seconds goes with --bot"},
        Rejected{"RunSecondsInTheWindow", {"--bot", "0.4", "--max-run-seconds", "5"},
                 "--max-run-seconds goes with --headless --bot"}),
    [](const testing::TestParamInfo<Rejected>& info) { return info.param.name; });

// getline drops the line ends, and a newline at the very end adds no empty line: "a\nb\n" gives
// two lines. An empty line in the middle is kept and would upset the count in the usage test.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CommandLineUsageTest, ListsEveryFlagOnALineOfItsOwnInAlignedColumns) {
  const std::vector<std::string> lines = Lines(CommandLine::Usage());
  const auto flags = CommandLineFlags();
  // One heading line and one line for each flag. It is an ASSERT because the code below indexes
  // `lines` by the position of a flag.
  ASSERT_EQ(lines.size(), 1 + flags.size()) << CommandLine::Usage();
  EXPECT_TRUE(lines[0].starts_with("usage: cornerline ")) << lines[0];
  // The first flag's line ends with its help, so the line's length less the help's length is where
  // the help starts: 40 characters with a help of 12 put the column at 28. The other lines are
  // held to this column.
  const std::size_t helpColumn = lines[1].size() - flags[0].help.size();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const std::string& line = lines[i + 1];
    const std::string spelling = "  " + flags[i].Spelling();
    EXPECT_TRUE(line.starts_with(spelling + "  ")) << line;
    // The search starts behind the spelling, so neither the indent nor a character of the flag
    // itself is taken for the start of the help.
    EXPECT_EQ(line.find_first_not_of(' ', spelling.size()), helpColumn) << line;
    // Runs to the end of the line, so trailing text or spaces fail as well.
    EXPECT_EQ(line.substr(helpColumn), flags[i].help);
  }
}

// What the usage offers, parsing takes: each flag is known, and its errors have words to say.
TEST(CommandLineUsageTest, EveryFlagOfTheTableIsComplete) {
  for (const CommandLineFlag& flag : CommandLineFlags()) {
    // Adds the flag's name to failures inside this pass of the loop, which would otherwise not
    // tell which flag they concern.
    SCOPED_TRACE(std::string(flag.name));
    EXPECT_NE(flag.store, nullptr);
    EXPECT_FALSE(flag.help.empty());
    // A flag without a value has no value name and cannot lack its value, so the checks below do
    // not apply to it.
    if (flag.shape == ValueShape::None) continue;
    EXPECT_FALSE(flag.valueName.empty());
    EXPECT_FALSE(flag.needs.empty());
    std::string error;
    // The flag stands alone, so its value is missing: "--frames" must give "--frames needs a
    // number of frames". A flag that also depends on another one, such as "--runs" without --bot,
    // must still complain about its value first.
    EXPECT_FALSE(CommandLine::Parse({std::string(flag.name)}, error));
    EXPECT_EQ(error, std::string(flag.name) + " needs " + std::string(flag.needs));
    EXPECT_TRUE(flag.shape == ValueShape::Text || !flag.wants.empty()) << "a bad value is told what it must be";
  }
}

// The README's table of flags: each row's flag and meaning, as plain text without the backticks.
std::vector<std::pair<std::string, std::string>> ReadmeFlagRows() {
  std::ifstream readme(CORNERLINE_README_PATH);
  // An ASSERT cannot be used in a function that returns a value. If the file does not open, the
  // loop reads nothing and the comparison with the flag table fails too.
  EXPECT_TRUE(readme) << "cannot read " << CORNERLINE_README_PATH;
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::string line; std::getline(readme, line);) {
    // Takes only table rows whose first cell opens with a flag in backticks; the heading row, the
    // ruling under it and the prose are passed over.
    if (!line.starts_with("| `-")) continue;
    // Done before the positions are measured, so the offsets below count plain text. Backticks in
    // the meaning go too, so a flag's help in the table must not contain them.
    std::erase(line, '`');
    const std::size_t divider = line.find(" | ");
    // A row with a single cell has no divider, and one without its closing bar would lose the end
    // of its meaning in the cut below. Either is reported, and the remaining rows are still read.
    if (divider == std::string::npos || !line.ends_with(" |")) {
      ADD_FAILURE() << "not a row of two cells: " << line;
      continue;
    }
    // Cuts off the opening "| ", the divider and the closing " |". In "| -h | Show |", 13
    // characters long with the divider at 4, the flag is the 2 characters from 2 and the meaning
    // the 13 - 4 - 5 = 4 characters from 7.
    rows.emplace_back(line.substr(2, divider - 2), line.substr(divider + 3, line.size() - divider - 5));
  }
  return rows;
}

TEST(CommandLineUsageTest, ReadmeTableMatchesTheUsage) {
  std::vector<std::pair<std::string, std::string>> expected;
  for (const CommandLineFlag& flag : CommandLineFlags()) expected.emplace_back(flag.Spelling(), std::string(flag.help));
  // Compares the lists as they stand, so the README must keep the order of the flag table, with no
  // row missing, added or repeated.
  EXPECT_EQ(ReadmeFlagRows(), expected);
}

}  // namespace
