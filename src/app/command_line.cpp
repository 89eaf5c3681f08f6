#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/command_line_flags.h"
#include "core/daily_road.h"
#include "platform/storage/json.h"

namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Decimal numbers as JSON writes them ("0.4", "1e2"); the library's floating-point from_chars is
// missing on the web build, and our JSON reader behaves the same everywhere.
bool ParseDecimal(const std::string& text, double& out) {
  Engine::Json::ParseResult parsed = Engine::Json::Parse(text);
  if (!parsed.ok) return false;
  std::optional<double> number = parsed.value.AsDouble();
  if (!number || !std::isfinite(*number)) return false;
  out = *number;
  return true;
}

bool ParseSize(std::string_view text, WindowSize& out) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ParseWhole(text.substr(0, x), out.width) &&
         ParseWhole(text.substr(x + 1), out.height);
}

bool IsChoice(std::string_view choices, std::string_view text) {
  for (std::size_t bar = choices.find('|');; bar = choices.find('|')) {
    if (choices.substr(0, bar) == text) return true;
    if (bar == std::string_view::npos) return false;
    choices.remove_prefix(bar + 1);
  }
}

// Reads text in the flag's shape and checks it against the flag's range.
bool ReadValue(const CommandLineFlag& flag, const std::string& text, FlagValue& value) {
  switch (flag.shape) {
    case ValueShape::None:
      return true;
    case ValueShape::Integer:
      return ParseWhole(text, value.integer) && flag.range.Contains(value.integer);
    case ValueShape::Number:
      return ParseDecimal(text, value.number) && flag.range.Contains(value.number);
    case ValueShape::Size:
      return ParseSize(text, value.size) && flag.range.Contains(value.size.width) &&
             flag.range.Contains(value.size.height);
    case ValueShape::Text:
      value.text = text;
      return !text.empty();
    case ValueShape::Seed:
      return ParseWhole(text, value.seed);
    case ValueShape::Choice:
      value.text = text;
      return IsChoice(flag.choices, text);
    case ValueShape::Date:
      value.text = text;
      return DailyRoad::IsDate(text);
  }
  return false;
}

const CommandLineFlag* FindFlag(std::string_view arg) {
  for (const CommandLineFlag& flag : CommandLineFlags())
    if (arg == flag.name || (!flag.alias.empty() && arg == flag.alias)) return &flag;
  return nullptr;
}

// A flag's value that is itself a flag means the value was left out: "--data-dir --seed 3" must
// not make a folder called "--seed". Negative numbers still get through, to be told their range.
bool LooksLikeFlag(std::string_view text) { return text.starts_with("--") || FindFlag(text); }

std::string Needs(const CommandLineFlag& flag) { return std::string(flag.name) + " needs " + std::string(flag.needs); }

// A text flag's only bad value is the empty one, which has nothing to quote.
std::string BadValue(const CommandLineFlag& flag, const std::string& text) {
  if (flag.shape == ValueShape::Text) return Needs(flag);
  return std::string(flag.name) + " needs " + std::string(flag.wants) + ", not \"" + text + "\"";
}

// Flags that only make sense together, checked once all are read; the first mismatch is reported.
std::optional<std::string> CombinationError(const std::vector<std::string_view>& given) {
  // std::find, not std::ranges::find, which the web build's libc++ lacks.
  auto has = [&given](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
  if (has("--headless"))
    for (std::string_view windowFlag : {"--exit-after", "--screenshot"})
      if (has(windowFlag)) return std::string(windowFlag) + " goes with the window, not with --headless";
  if (has("--headless") && has("--bot") && has("--frames"))
    return "--frames does not go with --headless --bot, which plays until its runs end";
  if (has("--replay") && has("--bot")) return "--bot does not go with --replay, which plays the recorded run";
  if (has("--replay") && has("--headless") && has("--frames"))
    return "--frames does not go with --headless --replay, which plays until the run ends";
  if (has("--runs") && !has("--bot")) return "--runs goes with --bot";
  if (has("--replay-code") && has("--bot")) return "--replay-code does not go with --bot, which plays runs of its own";
  if (has("--bot-ads") && !has("--bot")) return "--bot-ads goes with --bot";
  if (has("--bot-daily") && !has("--bot")) return "--bot-daily goes with --bot";
  if (has("--bot-share") && !has("--bot")) return "--bot-share goes with --bot";
  if (has("--max-run-seconds")) {
    if (!has("--bot")) return "--max-run-seconds goes with --bot";
    // In the window the bot plays each run until it falls.
    if (!has("--headless")) return "--max-run-seconds goes with --headless --bot";
  }
  return std::nullopt;
}

}  // namespace

std::string CommandLine::Usage() {
  std::size_t column = 0;
  for (const CommandLineFlag& flag : CommandLineFlags()) column = std::max(column, flag.Spelling().size());
  std::string usage = "usage: cornerline [flag ...]   opens the game window unless --headless\n";
  for (const CommandLineFlag& flag : CommandLineFlags()) {
    const std::string spelling = flag.Spelling();
    usage.append("  ").append(spelling).append(column - spelling.size() + 2, ' ').append(flag.help).append("\n");
  }
  return usage;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const CommandLineFlag* flag = FindFlag(args[i]);
    if (!flag) {
      error = "unknown argument \"" + args[i] + "\"";
      return std::nullopt;
    }
    FlagValue value;
    if (flag->shape != ValueShape::None) {
      if (i + 1 >= args.size()) {
        error = Needs(*flag);
        return std::nullopt;
      }
      const std::string& text = args[++i];
      if (LooksLikeFlag(text)) {
        error = Needs(*flag) + ", not the flag \"" + text + "\"";
        return std::nullopt;
      }
      if (!ReadValue(*flag, text, value)) {
        error = BadValue(*flag, text);
        return std::nullopt;
      }
    }
    flag->store(line, value);
    given.push_back(flag->name);
  }
  if (std::optional<std::string> mismatch = CombinationError(given)) {
    error = *mismatch;
    return std::nullopt;
  }
  return line;
}
