#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "platform/storage/json.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// WxH, each side from 1 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
  return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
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

}  // namespace

const char* CommandLine::Usage() {
  return "usage: cornerline [--size WxH] [--bot SIGMA] [--exit-after T] [--screenshot FILE] [--data-dir DIR] [--seed S]\n"
         "       cornerline --headless [--frames N] [--data-dir DIR] [--seed S]\n"
         "       cornerline --headless --bot SIGMA [--runs N] [--max-run-seconds T] [--data-dir DIR] [--seed S]\n"
         "  --size WxH             size of the window (default 540x960)\n"
         "  --exit-after T         close the window after T seconds\n"
         "  --screenshot FILE      write a PNG of the last frame at exit\n"
         "  --headless             run without a window (fixed 1/60 s frames)\n"
         "  --frames N             with --headless: run N frames, then exit\n"
         "  --data-dir DIR         where settings and saves live\n"
         "  --seed S               seed of the random generator, for repeatable runs\n"
         "  --bot SIGMA            a bot plays, missing corners' centres by a normal spread of SIGMA\n"
         "                         (0 is perfect); in the window it plays on and on, with --headless\n"
         "                         it prints one JSON line per run\n"
         "  --runs N               runs the bot plays (default 1)\n"
         "  --max-run-seconds T    simulated seconds after which the bot ends a run (default 600)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  bool sizeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, line.frames) || line.frames < 0) {
        error = "--frames needs a whole number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      line.dataDir = *v;
    } else if (arg == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      std::uint64_t seed = 0;
      if (!ParseNumber(*v, seed)) {
        error = "--seed needs a whole number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      line.seed = seed;
    } else if (arg == "--bot") {
      const std::string* v = value("a spread");
      if (!v) return std::nullopt;
      double sigma = 0;
      if (!ParseDecimal(*v, sigma) || sigma < 0) {
        error = "--bot needs a spread of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      line.botSigma = sigma;
    } else if (arg == "--runs") {
      const std::string* v = value("a number of runs");
      if (!v) return std::nullopt;
      int runs = 0;
      if (!ParseNumber(*v, runs) || runs < 1) {
        error = "--runs needs a whole number of 1 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      line.runs = runs;
    } else if (arg == "--max-run-seconds") {
      const std::string* v = value("a number of seconds");
      if (!v) return std::nullopt;
      double seconds = 0;
      if (!ParseDecimal(*v, seconds) || seconds <= 0) {
        error = "--max-run-seconds needs a number of seconds above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
      line.maxRunSeconds = seconds;
    } else if (arg == "--size") {
      const std::string* v = value("a size such as 540x960");
      if (!v) return std::nullopt;
      if (!ParseSize(*v, line.windowWidth, line.windowHeight)) {
        error = "--size needs a size such as 540x960, not \"" + *v + "\"";
        return std::nullopt;
      }
      sizeGiven = true;
    } else if (arg == "--exit-after") {
      const std::string* v = value("a number of seconds");
      if (!v) return std::nullopt;
      double seconds = 0;
      if (!ParseDecimal(*v, seconds) || seconds <= 0) {
        error = "--exit-after needs a number of seconds above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
      line.exitAfter = seconds;
    } else if (arg == "--screenshot") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot needs a file";
        return std::nullopt;
      }
      line.screenshot = *v;
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (line.frames >= 0 && !line.headless) {
    error = "--frames goes with --headless";
    return std::nullopt;
  }
  if (line.headless && (sizeGiven || line.exitAfter || !line.screenshot.empty())) {
    error = std::string(sizeGiven ? "--size" : line.exitAfter ? "--exit-after" : "--screenshot") +
            " goes with the window, not with --headless";
    return std::nullopt;
  }
  if (line.botSigma && line.frames >= 0) {
    error = "--frames does not go with --bot, which plays until its runs end";
    return std::nullopt;
  }
  if ((line.runs || line.maxRunSeconds) && !line.botSigma) {
    error = std::string(line.runs ? "--runs" : "--max-run-seconds") + " goes with --bot";
    return std::nullopt;
  }
  // In the window the bot plays on until the window closes.
  if ((line.runs || line.maxRunSeconds) && !line.headless) {
    error = std::string(line.runs ? "--runs" : "--max-run-seconds") + " goes with --headless --bot";
    return std::nullopt;
  }
  return line;
}
