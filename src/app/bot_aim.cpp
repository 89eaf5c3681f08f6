#include "app/bot_aim.h"

#include <vector>

#include "core/corner_tile.h"
#include "core/player.h"
#include "core/tile_manager.h"
#include "platform/random.h"
#include "platform/scene/transform.h"

void BotAim::Reset() {
  started = false;
  lastRunnerPosition.reset();
  aimedCorner.Reset();
  tappedAtAimedCorner = false;
}

bool BotAim::WantsTap() {
  const Player* player = Player::Instance();
  const TileManager* tiles = TileManager::I();
  if (!player || !tiles) return false;
  const Engine::Vec3 runner = player->GetTransform().Position();
  if (!started) {
    // The road appears in the run's first frame; the runner waits on its first corner.
    if (!tiles->RoadAhead(0)) return false;
    started = true;
    lastRunnerPosition = runner;
    return true;
  }
  bool tap = false;
  const TileManager::Road* next = tiles->RoadAhead(1);
  if (next && (*next)[0]) tap = WantsTapAtCorner(static_cast<const CornerTile&>(*(*next)[0]), runner);
  lastRunnerPosition = runner;
  return tap;
}

bool BotAim::WantsTapAtCorner(const CornerTile& corner, Engine::Vec3 runner) {
  if (aimedCorner.Get() != &corner) {
    aimedCorner = &corner;
    aimedHangover = sigma * Engine::Random::Normal();
    tappedAtAimedCorner = false;
  }
  if (tappedAtAimedCorner || !lastRunnerPosition) return false;

  // A right road's corner is reached running along +x, a left road's along +z. The hangover grows
  // as the runner goes on along x, and shrinks as it goes on along z.
  const Engine::Vec3 centre = corner.GetTransform().Position();
  const bool alongX = !corner.IsInLeftRoad;
  // The runner turns before it moves in a frame, so a tap in the coming frame is graded here.
  const double hangoverNow = alongX ? double(runner.x) - centre.x : double(centre.z) - runner.z;
  const Engine::Vec3 moved = runner - *lastRunnerPosition;
  const double step = alongX ? double(moved.x) : double(moved.z);
  if (step <= 0) return false;  // standing after a turn: nothing comes closer yet

  // At this speed the coming frames give hangoverNow + n × change; the frame closest to the aim
  // is the coming one once the aim is at most half a frame's change ahead.
  const double change = alongX ? step : -step;
  if ((aimedHangover - hangoverNow) / change > 0.5) return false;
  tappedAtAimedCorner = true;
  return true;
}
