#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/storage/file_writer.h"
#include "quests/saving/quests_save_data.h"

namespace Quests::Saving {

// The quest save file "questSave.json" in the app data folder. The app keeps one as app state;
// an empty path (no usable data folder) keeps the quests in memory only, and so does a writer
// that discards its jobs (another copy of the game owns the folder: the save is read, never
// touched).
//
// The player's file is never lost: one that exists but cannot be read or understood is renamed
// aside before the game starts its quests afresh, and when it cannot even be renamed the loader
// stops writing, so the only copy stays as it was.
class QuestsSaverLoader {
 public:
  static constexpr std::string_view FileName = "questSave.json";
  static std::string PathIn(std::string_view folder);

  // Saves go through writer, which must outlive the loader.
  QuestsSaverLoader(std::string questSavePath, Engine::FileWriter& writer_)
      : path(std::move(questSavePath)), writer(writer_) {}
  // The same with a writer of its own that writes each save before Save returns.
  explicit QuestsSaverLoader(std::string questSavePath)
      : path(std::move(questSavePath)),
        ownWriter(std::make_unique<Engine::FileWriter>(Engine::FileWriter::Mode::Immediate)),
        writer(*ownWriter) {}

  const std::string& QuestSavePath() const { return path; }

  // Hands the whole file to the writer, which replaces it atomically (and logs a failure); false
  // when the save has nowhere to go.
  bool Save(const QuestsSaveData& questsSaveData);
  // The saved record, or nothing for a first start: no file, or a damaged one now set aside.
  std::optional<QuestsSaveData> Load();

  // The file's text for a record, and the record in a text (or why the text is not one).
  static std::string ToText(const QuestsSaveData& data);
  static std::variant<QuestsSaveData, std::string> FromText(std::string_view text);

 private:
  void SetAside(const std::string& reason);

  std::string path;
  std::unique_ptr<Engine::FileWriter> ownWriter;
  Engine::FileWriter& writer;
  bool writesToFile = true;
};

// Cycle ids and tutorial counters beyond this are not a player's progress but damage; the
// bound also keeps the chooser's counting far from overflow.
inline constexpr std::int32_t MaxSavedCounter = 1'000'000'000;

}  // namespace Quests::Saving
