#pragma once

#include <string>
#include <string_view>

#include "platform/storage/json.h"

namespace Engine {

// Persistent integers under string keys: the game's preferences. Every change is written
// through at once with an atomic replace, so a value whose SetInt has returned survives a
// crash. The file is a JSON object; keys and values this version does not use (a string, a
// float, a number too large for an int) are kept and written back unchanged.
//
// The store never loses the player's file: a damaged one is renamed aside before the store
// starts from defaults, and one that cannot be read is left alone for the whole session.
// Problems are logged once, and the game goes on with the values in memory.
class SettingsStore {
 public:
  static std::string_view FileName() { return "settings.json"; }
  static std::string PathIn(std::string_view folder);

  // Loads the file at filePath (a missing file is an empty store). An empty path keeps the
  // values in memory only.
  explicit SettingsStore(std::string filePath);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // defaultValue when the key is missing or does not hold an integer in int range.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  const std::string& FilePath() const { return path; }
  // False for the rest of the session once the file could not be read (or, damaged, could
  // not be renamed aside): writing would replace data the store never saw.
  bool WritesToFile() const { return writesToFile; }

 private:
  void Load();
  void StartFromDefaultsAfterCorruption(const std::string& reason);
  void Save();

  std::string path;
  Json::Value values = Json::Value::MakeObject();
  bool writesToFile = true;
  bool lastWriteFailed = false;  // one log line per run of failing writes
};

}  // namespace Engine
