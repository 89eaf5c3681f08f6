#include "app/bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/bot_hand.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "core/session_quests.h"
#include "core/tile_manager.h"
#include "platform/events/event.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/storage/json.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"

namespace {

// Far more frames than any run is played for, yet safe to count in 64 bits.
constexpr double MostFramesOfARun = 4.0e18;

Engine::HandlerKey BotKey(const Bot* bot) { return Engine::HandlerKey::Tagged(bot, 0); }

}  // namespace

Bot::Bot(Engine::World& world_, Engine::HeadlessBackend& backend_, BotSettings settings_)
    : world(world_), backend(backend_), settings(settings_), aim(settings_.sigma) {
  auto& handObject = world.CreateObject("BotHand");
  handObject.MarkSurvivesReload();
  hand = &handObject.AddComponent<BotHand>();

  // The hub and the runner's turn events live as long as the app, so one subscription serves
  // every run.
  hub = EventManager::Instance();
  if (hub)
    hub->PlayerLosing.Subscribe(BotKey(this), [this](const EventArgs::PlayerLosingArgs&) { OnPlayerLosing(); });
  Player::PlayerTurn.Subscribe(BotKey(this), [this](const PlayerTurnArgs& args) { OnPlayerTurn(args); });
  backend.SetTapSource([this](Engine::World&) { return WantsTap(); });
}

Bot::~Bot() {
  backend.SetTapSource(nullptr);
  Player::PlayerTurn.Unsubscribe(BotKey(this));
  if (hub) hub->PlayerLosing.Unsubscribe(BotKey(this));
  world.Destroy(hand->Object());
}

BotSummary Bot::Play(const std::function<void(const BotRun&)>& finished) {
  const auto began = std::chrono::steady_clock::now();
  BotSummary summary;
  for (int number = 1; number <= settings.runs; ++number) {
    const BotRun run = PlayRun(number);
    ++summary.runs;
    if (finished) finished(run);
  }
  summary.frames = framesStepped;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return summary;
}

BotRun Bot::PlayRun(int number) {
  hand->PressInNextFrame([] {
    if (EventManager* events = EventManager::Instance()) events->OnSessionStart();
  });
  Step();

  current = BotRun{};
  current.run = number;
  playing = true;
  fallen = false;
  aim.Reset();

  const double limit = std::ceil(settings.maxRunSeconds / backend.FrameTime() - 1e-6);
  const auto lastFrame = static_cast<std::uint64_t>(std::clamp(limit, 1.0, MostFramesOfARun));
  while (!fallen && current.frames < lastFrame) {
    Step();
    ++current.frames;
  }
  if (!fallen) Finish(current);
  playing = false;

  // The second-chance popup's close ends the run and pays its score out; a tutorial run has no
  // such popup and is never paid. The line reports the balance after.
  hand->PressInNextFrame([] {
    if (const SessionQuests* quests = SessionQuests::Instance(); quests && quests->IsInitialized())
      GameManager::EndSession();
  });
  Step();
  current.coins = CoinsManager::TotalCoins();
  return current;
}

void Bot::Step() {
  backend.Step();
  ++framesStepped;
}

bool Bot::WantsTap() { return playing && !fallen && aim.WantsTap(); }

void Bot::OnPlayerTurn(const PlayerTurnArgs& args) {
  if (!playing) return;
  switch (args.TapType()) {
    case TapType::Green: ++current.green; break;
    case TapType::Yellow: ++current.yellow; break;
    case TapType::Red: ++current.red; break;
    case TapType::Initial: break;
  }
}

void Bot::OnPlayerLosing() {
  if (!playing || fallen) return;
  fallen = true;
  Finish(current);
}

void Bot::Finish(BotRun& run) const {
  run.fell = fallen;
  if (const TileManager* tiles = TileManager::I()) {
    run.roads = tiles->CurrentRoadNumber() + tiles->numberOfRemovedRoads;
    run.width = tiles->CurrentRoadWidth;
  }
  if (const ScoreManager* score = ScoreManager::Instance()) {
    run.score = score->CurrentScoreWholeSession();
    run.best = score->BestScore();
  }
}

std::string Bot::RunLine(const BotRun& run) {
  Engine::Json::Value line = Engine::Json::Value::MakeObject();
  line.Set("run", run.run);
  line.Set("green", run.green);
  line.Set("yellow", run.yellow);
  line.Set("red", run.red);
  line.Set("roads", run.roads);
  line.Set("width", std::isfinite(run.width) ? run.width : 0.0);
  line.Set("frames", run.frames);
  line.Set("end", run.fell ? "fall" : "limit");
  line.Set("score", run.score);
  line.Set("best", run.best);
  line.Set("coins", run.coins);
  return Engine::Json::Serialize(line);
}

std::string Bot::SummaryLine(const BotSummary& summary) {
  const double perSecond = summary.wallSeconds > 0 ? double(summary.frames) / summary.wallSeconds : 0.0;
  Engine::Json::Value figures = Engine::Json::Value::MakeObject();
  figures.Set("runs", summary.runs);
  figures.Set("frames", summary.frames);
  figures.Set("wall_seconds", summary.wallSeconds);
  figures.Set("frames_per_second", std::isfinite(perSecond) ? perSecond : 0.0);
  Engine::Json::Value line = Engine::Json::Value::MakeObject();
  line.Set("summary", std::move(figures));
  return Engine::Json::Serialize(line);
}
