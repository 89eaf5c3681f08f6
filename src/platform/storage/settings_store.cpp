#include "platform/storage/settings_store.h"

#include <limits>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"

namespace Engine {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

const char* KindName(Json::ValueKind kind) {
  switch (kind) {
    case Json::ValueKind::Null: return "null";
    case Json::ValueKind::Bool: return "a boolean";
    case Json::ValueKind::Number: return "a number";
    case Json::ValueKind::String: return "a string";
    case Json::ValueKind::Array: return "an array";
    case Json::ValueKind::Object: return "an object";
  }
  return "?";
}

}  // namespace

std::string SettingsStore::PathIn(std::string_view folder) {
  return Engine::PathInFolder(folder, FileName());
}

SettingsStore::SettingsStore(std::string filePath) : path(std::move(filePath)) { Load(); }

void SettingsStore::Load() {
  if (path.empty()) {  // no data folder: values live in memory only
    writesToFile = false;
    return;
  }
  const Json::ParseLimits limits;
  ReadResult read = ReadFile(path, limits.maxBytes);
  switch (read.status) {
    case ReadStatus::Missing: return;
    case ReadStatus::Unreadable:
      writesToFile = false;
      Log::Error("Settings file " + Quoted(path) + " cannot be read (" + read.error +
                 "); started from defaults and will leave the file as it is");
      return;
    case ReadStatus::TooLarge: StartFromDefaultsAfterCorruption(read.error); return;
    case ReadStatus::Ok: break;
  }
  Json::ParseResult parsed = Json::Parse(read.bytes, limits);
  if (!parsed.ok) {
    StartFromDefaultsAfterCorruption(parsed.error.Message());
    return;
  }
  if (!parsed.value.IsObject()) {
    StartFromDefaultsAfterCorruption(std::string("the top level is ") + KindName(parsed.value.Kind()) +
                                     ", not an object");
    return;
  }
  values = std::move(parsed.value);
}

void SettingsStore::StartFromDefaultsAfterCorruption(const std::string& reason) {
  const std::string problem = "Settings file " + Quoted(path) + " is corrupt (" + reason + ")";
  MoveResult moved = MoveAside(path, "corrupt");
  if (moved.ok) {
    Log::Error(problem + "; kept it as " + Quoted(moved.newPath) + " and started from defaults");
    return;
  }
  // Writing now would destroy the only copy.
  writesToFile = false;
  Log::Error(problem + " and could not be kept aside (" + moved.error +
             "); started from defaults and will leave the file as it is");
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Json::Value* value = values.Find(key);
  if (!value) return defaultValue;
  const std::optional<std::int64_t> integer = value->AsInteger();
  if (!integer || *integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(*integer);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (const Json::Value* existing = values.Find(key); existing && existing->AsInteger() == value) return;
  values.Set(key, Json::Value(value));
  Save();
}

bool SettingsStore::HasKey(std::string_view key) const { return values.Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
  if (values.Erase(key)) Save();
}

void SettingsStore::Save() {
  if (!writesToFile) return;
  const FileResult written = WriteFileAtomically(path, Json::SerializeIndented(values) + "\n");
  if (written.ok) {
    lastWriteFailed = false;
    return;
  }
  if (!lastWriteFailed)
    Log::Error("Could not save settings to " + Quoted(path) + " (" + written.error +
               "); the game goes on with the values in memory");
  lastWriteFailed = true;
}

}  // namespace Engine
