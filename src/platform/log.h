#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/function.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// True in the development build: extra checks and log lines run only there.
constexpr bool IsDevelopmentBuild() { return CORNERLINE_DEVELOPMENT_BUILD; }

// The game's log. Lines go to every sink; the default sink writes to standard error.
// Tests install a LogCapture and assert on the exact texts.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = Engine::Function<void(LogLevel, std::string_view)>;
// Replaces the output sink (an empty sink restores standard error). Returns the previous one.
Sink SetSink(Sink sink);
}  // namespace Log

// Records every line while alive and silences the default output; restores the previous
// sink when destroyed.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  std::vector<std::string> Texts(LogLevel level) const;
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<Line> lines;
  Log::Sink previous;
};

}  // namespace Engine
