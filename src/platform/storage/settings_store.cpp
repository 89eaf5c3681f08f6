/*
 * Keeps integer settings in a JSON tree in memory and writes the whole tree out after each change.
 * Load decides once, at construction, what the store starts from and whether it may write:
 * writesToFile begins true and can only turn false. Every path that would lose data either keeps a
 * copy of the old file or turns writing off. The getters and setters work the same either way,
 * since only Save looks at that flag.
 */
#include "platform/storage/settings_store.h"

#include <algorithm>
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

// The range is tested on the 64-bit value before narrowing, so 2147483648 gives no value instead
// of another number.
std::optional<int> IntOf(const Json::Value& value) {
  const std::optional<std::int64_t> integer = value.AsInteger();
  if (!integer || *integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*integer);
}

// What a value that is not an int holds, as a player would look for it in the file.
std::string WhatIsHeld(const Json::Value& value) {
  if (value.IsInteger()) return Json::Serialize(value);  // too large for 32 bits
  if (value.IsNumber()) return "a number with a fraction or an exponent (" + Json::Serialize(value) + ")";
  return KindName(value.Kind());
}

}  // namespace

std::string SettingsStore::PathIn(std::string_view folder) {
  return Engine::PathInFolder(folder, FileName());
}

SettingsStore::SettingsStore(std::string filePath, FileWriter& writer_, std::vector<std::string> knownKeys_)
    : path(std::move(filePath)), writer(writer_), knownKeys(std::move(knownKeys_)) {
  Load();
}

// ownWriter is declared before writer in the class, so it exists when the reference is bound to
// it; the members must keep that order. knownKeys stays empty here, which makes CheckKeys return
// at once.
SettingsStore::SettingsStore(std::string filePath)
    : path(std::move(filePath)),
      ownWriter(std::make_unique<FileWriter>(FileWriter::Mode::Immediate)),
      writer(*ownWriter) {
  Load();
}

void SettingsStore::Load() {
  if (path.empty()) {  // no data folder: values live in memory only
    writesToFile = false;
    return;
  }
  // Another copy of the game owns the file: read it, never change it, not even to set it aside.
  if (!writer.WritesToDisk()) writesToFile = false;
  // The same limits serve the read and the parse, so a file the read accepts is not too long for
  // the parser.
  const Json::ParseLimits limits;
  ReadResult read = ReadFile(path, limits.maxBytes);
  switch (read.status) {
    // Writing stays as it was, so with a writer that writes to disk the first change creates the
    // file.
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
  // Only an object gets this far, which CheckKeys relies on when it dereferences AsObject().
  values = std::move(parsed.value);
  CheckKeys(read.bytes);
}

// Called before values is replaced, so the store still holds its initial empty object and each
// getter gives its default.
void SettingsStore::StartFromDefaultsAfterCorruption(const std::string& reason) {
  const std::string problem = "Settings file " + Quoted(path) + " is corrupt (" + reason + ")";
  if (!writesToFile) {
    Log::Error(problem + "; started from defaults and will leave the file as it is");
    return;
  }
  // Once the damaged file has moved, path is free and writesToFile stays true: the next Save
  // starts a new file there.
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

// With "volume" as the one known key, a file holding "volume": 1.5 and "old": 3 gets an error for
// the first and a warning for the second. Only the first calls for a copy, because unknown members
// stay in values and are written back.
void SettingsStore::CheckKeys(const std::string& bytes) {
  if (knownKeys.empty()) return;
  bool unusable = false;
  for (const Json::Value::Member& member : *values.AsObject()) {
    const std::string where = "Settings file " + Quoted(path) + ": key " + Quoted(member.key);
    if (std::find(knownKeys.begin(), knownKeys.end(), member.key) == knownKeys.end()) {
      Log::Warning(where + " is not one the game uses; it is kept as it is");
    } else if (!IntOf(member.value)) {
      unusable = true;
      Log::Error(where + " holds " + WhatIsHeld(member.value) +
                 ", not a 32-bit whole number; the game uses its default instead");
    }
  }
  if (!unusable || !writesToFile) return;
  // The next save replaces those values with the game's: the player's stay in the copy.
  const MoveResult copied = CopyAside(path, bytes, "invalid");
  if (copied.ok) {
    Log::Info("Kept a copy of settings file " + Quoted(path) + " as " + Quoted(copied.newPath) +
              " before the game saves over the values it cannot use");
    return;
  }
  writesToFile = false;
  Log::Error("Settings file " + Quoted(path) + " holds values the game cannot use and could not be kept aside (" +
             copied.error + "); the game will leave the file as it is");
}

// A value that does not fit stays in the tree, so HasKey can be true for a key whose default is
// returned here.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Json::Value* value = values.Find(key);
  if (!value) return defaultValue;
  return IntOf(*value).value_or(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  // Setting the value already held causes no write. The comparison uses the full integer, so a
  // held 4294967297 does not pass for 1, and a held string is replaced.
  if (const Json::Value* existing = values.Find(key); existing && existing->AsInteger() == value) return;
  values.Set(key, Json::Value(value));
  Save();
}

bool SettingsStore::HasKey(std::string_view key) const { return values.Find(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
  if (values.Erase(key)) Save();
}

// With writing off, the change stays in values and lasts as long as the store.
void SettingsStore::Save() {
  if (writesToFile) writer.Write(path, Json::SerializeIndented(values) + "\n", "settings");
}

}  // namespace Engine
