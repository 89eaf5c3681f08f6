/*
 * Sends each line to the one current sink, or to standard error when that is empty. Info, Warning
 * and Error go through Write. LogCapture swaps in its own sink for its lifetime and puts the
 * previous one back, so nested captures must end in reverse order.
 */
#include "platform/log.h"

#include <cstdio>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static Log::Sink sink;
  return sink;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace Log

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a capture cannot be copied.
  previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const Line& line : lines)
    if (line.level == level) texts.push_back(line.text);
  return texts;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int count = 0;
  for (const Line& line : lines)
    if (line.level == level && line.text == text) ++count;
  return count;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const Line& line : lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Engine
