/*
 * Runs the program in-process from command-line arguments, as a user would start it, and reads
 * back the interface dump it writes as JSON. One test seeds saved settings and looks for them
 * among the dumped elements; the other gives a path that cannot be written and expects the run to
 * fail. Elements are matched by the start of their path, so a check holds wherever in a popup the
 * element sits.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "platform/storage/settings_store.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "support/temp_dir.h"

namespace {

using Engine::Json::Value;

int RunProgram(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<CommandLine> line = CommandLine::Parse(args, error);
  // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void; the -1
  // below stops the run instead.
  EXPECT_TRUE(line) << error;
  if (!line) return -1;
  Engine::LogCapture quiet;
  return RunGame(*line);
}

struct DumpedElement {
  std::string path, text;
  bool hasText = false, taps = false;
};

std::vector<DumpedElement> ReadDump(const std::string& path) {
  const Engine::ReadResult read = Engine::ReadFile(path);
  EXPECT_TRUE(read.ok) << read.error;
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(read.bytes);
  EXPECT_TRUE(parsed.ok) << read.bytes;
  std::vector<DumpedElement> elements;
  // A dump that is not an array gives an empty list, so checks for a shown text then fail.
  if (!parsed.value.AsArray()) return elements;
  for (const Value& item : *parsed.value.AsArray()) {
    DumpedElement element;
    element.path = *item.Find("path")->AsString();
    element.taps = item.Find("taps")->AsBool().value_or(false);
    // Text is optional, and hasText tells an element without any from one showing an empty string.
    if (const Value* text = item.Find("text")) {
      element.hasText = true;
      element.text = *text->AsString();
    }
    elements.push_back(element);
  }
  return elements;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(UiDumpTest, AReturningPlayersStartScreenShowsTheBestScoreTheCoinsAndPlay) {
  Testing::TempDir saves;
  {
    // The inner scope destroys this store before the game runs on the same folder.
    Engine::SettingsStore settings(Engine::SettingsStore::PathIn(saves.Path()));
    settings.SetInt(ScoreManager::BestScorePref, 42);
    settings.SetInt(CoinsManager::TotalCoinsPref, 7);
  }
  const std::string dump = saves.Path() + "/ui.json";
  ASSERT_EQ(RunProgram({"--headless", "--frames", "120", "--ui-dump", dump, "--data-dir", saves.Path()}), 0);

  const std::vector<DumpedElement> elements = ReadDump(dump);
  auto shows = [&](const std::string& prefix, const std::string& text) {
    // The whole text must match, so "17" would not pass for the 7 coins.
    for (const DumpedElement& e : elements)
      if (StartsWith(e.path, prefix) && e.hasText && e.text == text) return true;
    return false;
  };
  EXPECT_TRUE(shows("UIManager/StartPopup/", "42"));
  EXPECT_TRUE(shows("UIManager/StartPopup/", "7"));
  bool play = false, overlay = false;
  for (const DumpedElement& e : elements) {
    play = play || (StartsWith(e.path, "UIManager/StartPopup/") && e.path.ends_with("/PlayButton") && e.taps);
    overlay = overlay || StartsWith(e.path, "UIManager/GameOverlay");
  }
  EXPECT_TRUE(play) << "a play control that takes taps";
  EXPECT_FALSE(overlay) << "the in-run overlay waits for a run";
}

TEST(UiDumpTest, ADumpThatCannotBeWrittenFailsTheRun) {
  Testing::TempDir saves;
  testing::internal::CaptureStderr();
  // The parent folders do not exist, so the write fails although the frame itself can run.
  EXPECT_EQ(RunProgram({"--headless", "--frames", "1", "--ui-dump", saves.Path() + "/no/such/folder/ui.json",
                        "--data-dir", saves.Path()}),
            1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the interface dump"), std::string::npos);
}

}  // namespace
