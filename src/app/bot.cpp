/*
 * Steps a headless backend until a bot player has finished its runs or got stuck, and turns the
 * results into JSON lines. The constructor makes the player the backend's pointer source, so the
 * steps taken in Play drive it; ended runs come back through a callback that counts them and
 * passes them to the caller.
 */
#include "app/bot.h"

#include <chrono>
#include <cmath>

#include "platform/headless/headless_backend.h"
#include "platform/storage/json.h"

Bot::Bot(Engine::World& world, Engine::HeadlessBackend& backend_, BotSettings settings)
    : backend(backend_),
      player(world, BotPlayerSettings{.sigma = settings.sigma, .maxRunSeconds = settings.maxRunSeconds,
                                      .shop = settings.shop, .share = settings.share, .ads = settings.ads,
                                      .daily = settings.daily}) {
  player.StopAfterRuns(settings.runs);
  backend.SetPointerSource([this](Engine::World&) { return player.NextPointer(); });
}

// The source captures this bot, and the backend is only referenced and may live on, so it is taken
// out before the player is destroyed.
Bot::~Bot() { backend.SetPointerSource(nullptr); }

BotSummary Bot::Play(const Engine::Function<void(const BotRun&)>& finished) {
  const auto began = std::chrono::steady_clock::now();
  BotSummary summary;
  player.SetRunEnded([&](const BotRun& run) {
    ++summary.runs;
    if (finished) finished(run);
  });
  // Being stuck must end the loop too, or a bot that cannot go on would step forever.
  while (!player.Finished() && !player.Stuck()) {
    backend.Step();
    ++summary.frames;
  }
  // The callback refers to locals of this call, which the player outlives.
  player.SetRunEnded(nullptr);
  if (player.Stuck()) summary.problem = player.Problem();
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return summary;
}

std::string Bot::RunLine(const BotRun& run) {
  Engine::Json::Value line = Engine::Json::Value::MakeObject();
  line.Set("run", run.run);
  line.Set("green", run.green);
  line.Set("yellow", run.yellow);
  line.Set("red", run.red);
  line.Set("roads", run.roads);
  // JSON has no infinity or NaN, so such a width is written as 0.
  line.Set("width", std::isfinite(run.width) ? run.width : 0.0);
  line.Set("frames", run.frames);
  line.Set("end", run.fell ? "fall" : "limit");
  line.Set("score", run.score);
  line.Set("best", run.best);
  line.Set("coins", run.coins);
  line.Set("claimed", run.claimed);
  line.Set("character", run.character);
  line.Set("revived", run.revived ? 1 : 0);
  line.Set("doubled", run.doubled ? 1 : 0);
  line.Set("cause", run.cause);
  line.Set("hyper", run.hyperTaps);
  line.Set("dangeroad", run.dangeroad ? 1 : 0);
  if (!run.daily.empty()) {
    line.Set("daily", run.daily);
    line.Set("daily_best", run.dailyBest);
  }
  return Engine::Json::Serialize(line);
}

std::string Bot::SummaryLine(const BotSummary& summary) {
  // 1200 frames in 0.5 s give 2400 a second; a wall time of zero gives 0 and avoids the division.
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
