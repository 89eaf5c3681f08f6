#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {
class FileWriter;
}

// The player's best score on each day's road, in "daily.json" in the app data folder:
// {"version": 1, "best": {"2026-12-24": 143, ...}}. The app keeps one as app state, read once at
// its start. Only the latest KeptDates days are kept: a day's road is raced on that day, and the
// file stays small however long the game is played.
//
// As with every save, a file that exists but cannot be read or understood is renamed aside, with
// one log line, before the bests start afresh; when it cannot even be renamed nothing is written,
// so the only copy stays as it was. An empty path (no usable data folder) keeps the bests in
// memory only, and so does a writer that discards its jobs (another copy of the game owns the
// folder).
class DailyBestScores {
 public:
  static constexpr std::string_view FileName = "daily.json";
  static constexpr int Version = 1;
  // Two months of days.
  static constexpr std::size_t KeptDates = 60;
  static std::string PathIn(std::string_view folder);

  using Bests = std::map<std::string, int, std::less<>>;

  // Saves go through writer, which must outlive the bests.
  DailyBestScores(std::string path, Engine::FileWriter& writer);

  std::optional<int> BestOn(std::string_view date) const;
  // A run's score on that date's road, kept when it is the date's first or beats its best; the
  // file is written then. True when it beats the best the date had (none counts as 0).
  bool Record(const std::string& date, int score);
  const Bests& All() const { return bests; }

  // The file's text for the bests, and the bests in a text (or why the text is not one).
  static std::string ToText(const Bests& bests);
  static std::variant<Bests, std::string> FromText(std::string_view text);

 private:
  void Load();
  void SetAside(const std::string& reason);

  std::string path;
  Engine::FileWriter& writer;
  bool writesToFile = true;
  Bests bests;
};
