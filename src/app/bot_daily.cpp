/*
 * Looks at the screen afresh on each call and keeps no state, so repeated calls walk the bot from
 * post-game to start screen.
 */
#include "app/bot_daily.h"

namespace BotDaily {

namespace {
constexpr const char* DailyRoadControl = "StartPopup/DailyRoadButton";
constexpr const char* PostGameHomeControl = "PostGamePopup/HomeButton";
}  // namespace

UiFinger::Aim NextControl(Engine::World& world) {
  // Tried first, so home is offered only while the day's road cannot be pressed.
  UiFinger::Aim offer = UiFinger::AimAt(world, DailyRoadControl);
  if (offer.at) return offer;
  if (UiFinger::Aim home = UiFinger::AimAt(world, PostGameHomeControl); home.at) return home;
  return offer;
}

}  // namespace BotDaily
