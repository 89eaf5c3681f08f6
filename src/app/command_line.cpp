#include "app/command_line.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: cornerline [--headless --frames N] [--data-dir DIR] [--seed S]\n"
         "  --headless      run without a window (fixed 1/60 s frames)\n"
         "  --frames N      with --headless: run N frames, then exit\n"
         "  --data-dir DIR  where settings and saves live\n"
         "  --seed S        seed of the random generator, for repeatable runs\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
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
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (line.frames >= 0 && !line.headless) {
    error = "--frames goes with --headless";
    return std::nullopt;
  }
  return line;
}
