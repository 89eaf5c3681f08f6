#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/attract_bot.h"
#include "app/bot.h"
#include "app/replay_playback.h"
#include "app/shared_replay.h"
#include "core/daily_road.h"
#include "core/game_manager.h"
#include "core/run_score.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/designer_data_error.h"
#include "game/game_scene.h"
#include "game/screens/ad_break_screen.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "platform/ads/page_ads_service.h"
#include "platform/audio/global_volume.h"
#include "platform/gl/gl_backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/page_address.h"
#include "platform/render/scene_dump.h"
#include "quests/saving/quests_saver_loader.h"
#include "replay/recorded_last_run.h"
#include "replay/replay_code.h"
#include "replay/replay_file.h"
#include "replay/run_replays.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/storage/app_data_folder.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_writer.h"
#include "platform/storage/save_journal.h"
#include "platform/storage/settings_store.h"
#include "platform/text/fonts.h"
#include "platform/ui/ui_system.h"
#include "scoring/character_manager.h"
#include "scoring/coins_manager.h"
#include "scoring/daily_best_scores.h"
#include "scoring/score_manager.h"
#include "services/analytics/analytics_settings.h"
#include "ui/mute_music_button.h"

namespace {

constexpr int DefaultHeadlessFrames = 600;

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// One JSON line per run as each ends, so a tool reading the output sees the runs as they come.
// False when the bot could not go on, which it says on stderr.
bool PlayWithBot(Engine::World& world, Engine::HeadlessBackend& backend, const CommandLine& line) {
  BotSettings settings;
  settings.sigma = *line.botSigma;
  settings.runs = line.runs.value_or(settings.runs);
  settings.maxRunSeconds = line.maxRunSeconds.value_or(settings.maxRunSeconds);
  settings.shop = line.botShop;
  settings.share = line.botShare;
  settings.ads = line.botAds;
  settings.daily = line.botDaily;
  Bot bot(world, backend, settings);
  const BotSummary summary = bot.Play([](const BotRun& run) {
    std::puts(Bot::RunLine(run).c_str());
    std::fflush(stdout);
  });
  std::puts(Bot::SummaryLine(summary).c_str());
  if (summary.problem.empty()) return true;
  std::fprintf(stderr, "cornerline: the bot cannot go on: %s\n", summary.problem.c_str());
  return false;
}

// What the interface shows as the run ends, for tools and tests; false when it cannot be written.
bool WriteUiDump(Engine::World& world, const std::string& path) {
  if (path.empty()) return true;
  const Engine::FileResult written =
      Engine::WriteFileAtomically(path, world.System<Engine::UISystem>().DumpJson() + "\n");
  if (!written.ok) std::fprintf(stderr, "cornerline: cannot write the interface dump \"%s\": %s\n", path.c_str(),
                                written.error.c_str());
  return written.ok;
}

// The road as drawn at the run's end, for tools and tests: the run's taps by grade and every shown
// box on a screen of the window's size; false when it cannot be written.
bool WriteSceneDump(Engine::World& world, const CommandLine& line) {
  if (line.sceneDump.empty()) return true;
  const RunScore* score = RunScore::Instance();
  const RunTally tally = score ? score->Tally() : RunTally{};
  const std::string text = "{\"taps\": {\"green\": " + std::to_string(tally.greenTapsCurrentRoad) +
                           ", \"yellow\": " + std::to_string(tally.yellowTapsCurrentRoad) +
                           ", \"red\": " + std::to_string(tally.redTapsCurrentRoad) + "}, \"boxes\": " +
                           Engine::DumpSceneJson(world, line.windowWidth, line.windowHeight) + "}\n";
  const Engine::FileResult written = Engine::WriteFileAtomically(line.sceneDump, text);
  if (!written.ok) std::fprintf(stderr, "cornerline: cannot write the scene dump \"%s\": %s\n",
                                line.sceneDump.c_str(), written.error.c_str());
  return written.ok;
}

// What the game's frames use, from loading to the last frame: off main's stack, so that the web's
// main loop can hand the frames to the browser (see GlBackend::Run).
struct GameSession {
  Game::DesignerData designerData;
  Engine::World world;
};

// Where a replay in the window leaves the player once its run is over: on its post-game screen, or,
// for a shared run's link opened in a page, in their own game.
enum class ReplayEnd { StayOnIt, OwnGameAfter };

// How long a shared run's post-game screen stays up before the player's own game opens.
constexpr double SharedRunLingerSeconds = 3.0;

struct WindowSession {
  WindowSession(std::shared_ptr<GameSession> game_, Engine::GlOptions options)
      : game(std::move(game_)), backend(game->world, std::move(options)) {}
  std::shared_ptr<GameSession> game;
  Engine::GlBackend backend;
  std::optional<AttractBot> bot;
  std::optional<ReplayPlayback> playback;
  std::optional<double> replayOverAt;
};

// The window: a person plays with taps, the bot plays on as an attract mode, or a replay plays.
int RunWindow(std::shared_ptr<GameSession> game, const CommandLine& line, const WindowHooks& hooks,
              const Replay* replay = nullptr, ReplayEnd end = ReplayEnd::StayOnIt) {
  Engine::GlOptions options;
  options.window.width = line.windowWidth;
  options.window.height = line.windowHeight;
  options.exitAfterSeconds = line.exitAfter.value_or(0);
  options.screenshotPath = line.screenshot;
  if (line.frames >= 0) {
    options.maxFrames = line.frames;
    options.drawnFrames = line.drawnFrames;
    options.fixedFrameTime = Engine::HeadlessBackend::DefaultFrameTime;
  }
  options.timeWithFinish = hooks.timeWithFinish;
  auto session = std::make_shared<WindowSession>(std::move(game), std::move(options));
  Engine::World& world = session->game->world;
  Engine::GlBackend& backend = session->backend;
  std::string error;
  if (!backend.Open(error)) {
    std::fprintf(stderr, "cornerline: %s\n", error.c_str());
    return 1;
  }
  // A person plays through the screens' own controls; the bot presses for itself.
  if (line.botSigma) {
    std::optional<AttractBot>& bot = session->bot;
    bot.emplace(world, *line.botSigma, line.botShop, line.botAds, line.botDaily, line.botShare);
    if (line.runs) bot->StopAfterRuns(*line.runs);
    backend.SetPointerSource([&bot](Engine::World&) { return bot->NextPointer(); });
  }
  // The person watches the replay's finger; once its run is over, the screens are theirs.
  if (replay) {
    std::optional<ReplayPlayback>& playback = session->playback;
    playback.emplace(world, *replay);
    std::optional<double>& overAt = session->replayOverAt;
    backend.SetPointerSource([&playback, &overAt, end](Engine::World& w) {
      std::optional<Engine::PointerFrame> pointer = playback->NextPointer();
      // The replay's saves are in memory only: the player's own game is a page of its own, opened
      // once they have seen the run's result. Where there is no page the replay's screens stay.
      if (end == ReplayEnd::OwnGameAfter && (playback->Finished() || playback->Stuck())) {
        if (!overAt) overAt = w.Time();
        if (w.Time() - *overAt >= SharedRunLingerSeconds && Engine::OpenPageWithoutFragment())
          overAt = std::numeric_limits<double>::infinity();  // the page is on its way
      }
      return pointer;
    });
    backend.SetPersonIgnored([&playback] { return !playback->Finished() && !playback->Stuck(); });
  }
  if (hooks.afterFrame) backend.SetAfterFrame(hooks.afterFrame);
  if (hooks.beforeDraw) backend.SetBeforeDraw(hooks.beforeDraw);
  backend.Run(session);
  const bool dumped = WriteUiDump(world, line.uiDump) && WriteSceneDump(world, line);
  return backend.ScreenshotFailed() || !dumped ? 1 : 0;
}

// The keys of the game's settings, which the store checks the file against.
std::vector<std::string> GameSettingsKeys() {
  return {GameManager::LastStartedTryNumberPref, GameManager::DontShoTutorialPref,
          GameManager::TimesTutorialShownPref,   ScoreManager::BestScorePref,
          CoinsManager::TotalCoinsPref,          CharacterManager::SelectedCharacterIdPref,
          CharacterManager::NumberOfUnlockedCharactersPref,
          MuteMusicButton::MusicMutedPref};
}

// Files that had to change together (a quest's reward and the quest marked paid) and were cut
// short by a kill are completed before anything reads them; false when the folder must not be
// written this session.
bool CompleteInterruptedSave(const std::string& path) {
  using Outcome = Engine::SaveJournal::Recovery::Outcome;
  const Engine::SaveJournal::Recovery recovery = Engine::SaveJournal::CompleteInterrupted(path);
  const std::string journal = "\"" + Engine::PathInFolder(path, Engine::SaveJournal::FileName) + "\"";
  switch (recovery.outcome) {
    case Outcome::NoJournal: return true;
    case Outcome::Completed: {
      std::string files;
      for (const std::string& file : recovery.files) files += (files.empty() ? "" : ", ") + file;
      Engine::Log::Info("Completed a save that was cut short: " + files);
      return true;
    }
    case Outcome::SetAside:
      Engine::Log::Error("Could not use the save journal " + journal + ": " + recovery.error);
      return true;
    case Outcome::Stuck:
      Engine::Log::Error("Could not complete the save journal " + journal + ": " + recovery.error +
                         "; this copy's progress will not be saved");
      return false;
  }
  return false;
}

// Holds the data folder for this process and clears what saves cut short left in it; false when
// another copy of the game holds it, which leaves every file there to that copy.
bool ClaimDataFolder(Engine::World& world, const std::string& path) {
  const auto& lock = world.EmplaceAppState<Engine::DataFolderLock>(path);
  switch (lock.GetStatus()) {
    case Engine::DataFolderLock::Status::Held: break;
    case Engine::DataFolderLock::Status::HeldElsewhere:
      Engine::Log::Error("The data folder \"" + path +
                         "\" is in use by another copy of the game; this copy's progress will not be saved");
      return false;
    case Engine::DataFolderLock::Status::Failed:
      Engine::Log::Warning("Cannot lock the data folder \"" + path + "\" (" + lock.Error() +
                           "); another copy of the game could save over this one's progress");
      break;
  }
  for (const std::string& removed : Engine::RemoveLeftoverTemporaries(path))
    Engine::Log::Info("Removed \"" + removed + "\", left by a save that was cut short");
  return CompleteInterruptedSave(path);
}

}  // namespace

// The data folder, the writer that saves into it, the settings store, the quest save and the daily
// bests live as long as the app. Without a usable data folder, or when another copy of the game
// holds it, the game still plays, keeping its values in memory.
void OpenSettings(Engine::World& world, const std::string& dataDir) {
  Engine::AppDataFolder folder;
  if (!dataDir.empty()) folder.SetOverride(dataDir);
  Engine::AppDataFolder::Result ensured = folder.Ensure();
  if (!ensured.ok) Engine::Log::Error("Cannot use the data folder: " + ensured.error + "; progress will not be saved");
  const bool saves = ensured.ok && ClaimDataFolder(world, ensured.path);
  // Made before the store and the quest save, so that it outlives them (app state goes in reverse).
  auto& writer = world.EmplaceAppState<Engine::FileWriter>(saves ? Engine::FileWriter::DefaultMode()
                                                                 : Engine::FileWriter::Mode::Discard);
  world.AfterFocusLost.Subscribe(&writer, &Engine::FileWriter::Flush);
  const auto& store = world.EmplaceAppState<Engine::SettingsStore>(
      ensured.ok ? Engine::SettingsStore::PathIn(ensured.path) : "", writer, GameSettingsKeys());
  // Muted as the player left it from the music's first note on: the mute control that applies the
  // choice is made only with the start screen.
  world.AppState<Engine::GlobalVolume>().SetVolume(store.GetInt(MuteMusicButton::MusicMutedPref, 0) == 0 ? 1.0f : 0.0f);
  world.EmplaceAppState<Quests::Saving::QuestsSaverLoader>(
      ensured.ok ? Quests::Saving::QuestsSaverLoader::PathIn(ensured.path) : "", writer);
  world.EmplaceAppState<DailyBestScores>(ensured.ok ? DailyBestScores::PathIn(ensured.path) : "", writer);
  world.EmplaceAppState<RunReplays>(ensured.ok ? RunReplays::BestRunPathIn(ensured.path) : "", writer)
      .CheckSavedBestRun();
  world.EmplaceAppState<Services::AnalyticsFolder>(Services::AnalyticsFolder{saves ? ensured.path : ""});
}

void PrepareGame(Engine::World& world, const Game::DesignerData& designerData) {
  // A web page that offers its own ad breaks shows the ads; elsewhere no ads network is linked
  // in, and the local stand-in serves the placements the data names.
  auto& ads = world.System<Engine::AdsSystem>();
  if (auto page = Engine::OpenPageAdsBridge())
    ads.Install<Engine::PageAdsService>(std::move(page));
  else
    ads.Install<Engine::LocalAdsService>(designerData.ads.localService);
  // The breaks of a service that draws none of its own, on the game's screen.
  ads.InstallPresenter<Game::AdBreakScreen>(world);
  if (designerData.fonts) {
    world.EmplaceAppState<Engine::Fonts>(designerData.fonts);
    world.System<Engine::UISystem>().SetTextMeasure(designerData.fonts);
  }
  // What SHARE sends of the run that ended: the one the recorder saw end last.
  world.AppState<LastRunReplay::Slot>().Install<RecordedLastRun>(world.AppState<RunReplays>());
  Game::RegisterGameScene(world, designerData);
}

namespace {

// Designer data the game cannot use stops it here, with the one message that names the file and
// the field, rather than at some later frame; none then.
std::shared_ptr<GameSession> LoadGame(const CommandLine& line) {
  Engine::Random::Seed(line.seed.value_or(ClockSeed()));
  auto game = std::make_shared<GameSession>();
  try {
    // A window's first picture does not wait for the music; the headless runs hear it from their
    // first frame, as their record of what was played has always had it.
    game->designerData = Game::LoadDesignerData(
        Game::LocateDataFolder(), line.headless ? Game::LoopRendering::BeforeStart : Game::LoopRendering::InFrames);
  } catch (const Game::DesignerDataError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return nullptr;
  }
  return game;
}

// Plays a replay the game has checked it can play, in the window or headless. A shared run's link
// opened in a page goes on to the player's own game once its run is over.
int PlayReplay(std::shared_ptr<GameSession> game, const Replay& replay, const CommandLine& line,
               const WindowHooks& hooks, ReplayEnd end) {
  // A replay is not play to report: its events stay on the machine, in memory.
  game->designerData.analytics.productAnalytics.endpoint.clear();
  game->designerData.analytics.appEvents.endpoint.clear();

  Engine::World& world = game->world;
  ReplayPlayback::PrepareWorld(world, replay);
  PrepareGame(world, game->designerData);
  world.LoadScene(Game::GameSceneName);
  if (!line.headless) return RunWindow(std::move(game), line, hooks, &replay, end);

  Engine::HeadlessBackend backend(world, Engine::HeadlessBackend::DefaultFrameTime,
                                  Engine::ScreenInfo{.width = line.windowWidth, .height = line.windowHeight});
  ReplayPlayback playback(world, replay);
  backend.SetPointerSource([&playback](Engine::World&) { return playback.NextPointer(); });
  while (!playback.Finished() && !playback.Stuck()) backend.Step();
  backend.SetPointerSource(nullptr);
  if (playback.Stuck()) {
    std::fprintf(stderr, "cornerline: the replay cannot go on: %s\n", playback.Problem().c_str());
    return 1;
  }
  std::puts(Bot::RunLine(playback.Run()).c_str());
  std::fflush(stdout);
  const bool asRecorded = playback.CheckAgainstRecord();
  const bool dumped = WriteUiDump(world, line.uiDump) && WriteSceneDump(world, line);
  return asRecorded && dumped ? 0 : 1;
}

std::optional<std::string> RefusalOf(const Replay& replay, const GameSession& game) {
  const Game::DesignerData& data = game.designerData;
  return ReplayPlayback::Refusal(replay, data.runDataHash,
                                 static_cast<std::size_t>(data.characters.list.NumberOfCharacters()));
}

}  // namespace

int RunReplay(const Replay& replay, const CommandLine& line, const WindowHooks& hooks) {
  std::shared_ptr<GameSession> game = LoadGame(line);
  if (!game) return 1;
  if (const std::optional<std::string> refusal = RefusalOf(replay, *game)) {
    std::fprintf(stderr, "cornerline: cannot play the replay: %s\n", refusal->c_str());
    return 1;
  }
  return PlayReplay(std::move(game), replay, line, hooks, ReplayEnd::StayOnIt);
}

int RunGame(const CommandLine& line, const WindowHooks& hooks) {
  DailyRoad::SetToday(line.date);
  if (!line.replayFile.empty()) {
    const ReplayFileRead read = ReplayFileRead::From(line.replayFile);
    if (!read.replay) {
      std::fprintf(stderr, "cornerline: cannot play the replay \"%s\": %s\n", line.replayFile.c_str(),
                   read.problem.c_str());
      return 1;
    }
    return RunReplay(*read.replay, line, hooks);
  }
  std::shared_ptr<GameSession> game = LoadGame(line);
  if (!game) return 1;

  // A shared link that cannot be played stops a headless run with its one line; a player is told
  // on the start screen instead, and plays on.
  std::optional<BriefNotice::AtStart> refusedCode;
  if (!line.replayCode.empty()) {
    const ReplayCode::Decoded shared = ReplayCode::Decode(line.replayCode);
    const std::optional<std::string> unplayable = shared.replay ? RefusalOf(*shared.replay, *game) : std::nullopt;
    if (shared.replay && !unplayable)
      return PlayReplay(std::move(game), *shared.replay, line, hooks, ReplayEnd::OwnGameAfter);
    const std::string why = shared.replay ? "Cannot play the replay code: " + *unplayable : shared.error;
    if (line.headless) {
      std::fprintf(stderr, "cornerline: %s\n", why.c_str());
      return 1;
    }
    Engine::Log::Error(why);
    refusedCode = shared.replay ? NoteOfUnplayableRun() : NoteOfRefusedCode(shared.error);
  }

  Engine::World& world = game->world;
  OpenSettings(world, line.dataDir);
  PrepareGame(world, game->designerData);
  if (refusedCode) world.EmplaceAppState<BriefNotice::AtStart>(*refusedCode);
  world.LoadScene(Game::GameSceneName);

  if (!line.headless) return RunWindow(std::move(game), line, hooks);
  Engine::HeadlessBackend backend(world, Engine::HeadlessBackend::DefaultFrameTime,
                                  Engine::ScreenInfo{.width = line.windowWidth, .height = line.windowHeight});
  bool played = true;
  if (line.botSigma)
    played = PlayWithBot(world, backend, line);
  else
    backend.RunFrames(line.frames >= 0 ? line.frames : DefaultHeadlessFrames);
  backend.Shutdown();
  const bool dumped = WriteUiDump(world, line.uiDump) && WriteSceneDump(world, line);
  return played && dumped ? 0 : 1;
}
