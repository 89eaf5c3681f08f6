#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/file_writer.h"
#include "platform/storage/json.h"

namespace Engine {

// Persistent integers under string keys: the game's preferences. Every change is handed to the
// file writer at once, which replaces the file atomically, so a value survives a crash once the
// writer has performed its job (at once in Immediate mode, by the next Flush in Background mode).
// The file is a JSON object; keys and values this version does not use (a string, a float, a
// number too large for an int) are kept and written back unchanged.
//
// The store never loses the player's file: a damaged one is renamed aside before the store
// starts from defaults, one that cannot be read is left alone for the whole session, and one
// holding a value the game cannot use under one of its keys is copied aside before the store
// writes over it. Problems are logged once, and the game goes on with the values in memory.
class SettingsStore {
 public:
  static std::string_view FileName() { return "settings.json"; }
  static std::string PathIn(std::string_view folder);

  // Loads the file at filePath (a missing file is an empty store); changes go through writer,
  // which must outlive the store. A writer that discards its jobs makes the store read the file
  // and never touch it. knownKeys are the keys the game uses: a value under one of them that is
  // not an int is reported, and so is any key not among them. An empty path keeps the values in
  // memory only.
  SettingsStore(std::string filePath, FileWriter& writer, std::vector<std::string> knownKeys = {});
  // The same with a writer of its own that writes each change before SetInt returns.
  explicit SettingsStore(std::string filePath);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // defaultValue when the key is missing or does not hold an integer in int range.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  const std::string& FilePath() const { return path; }
  // False for the rest of the session once the file could not be read (or, damaged, could not
  // be kept aside), or when the writer discards: writing would replace data the store never saw.
  bool WritesToFile() const { return writesToFile; }

 private:
  void Load();
  void StartFromDefaultsAfterCorruption(const std::string& reason);
  // Reports the values the game cannot use and keeps the file aside if there are any; bytes
  // are the file as read.
  void CheckKeys(const std::string& bytes);
  void Save();

  std::string path;
  std::unique_ptr<FileWriter> ownWriter;
  FileWriter& writer;
  std::vector<std::string> knownKeys;
  Json::Value values = Json::Value::MakeObject();
  bool writesToFile = true;
};

}  // namespace Engine
