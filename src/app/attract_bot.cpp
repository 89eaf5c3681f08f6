/*
 * Sets up a bot player for open-ended play and hands on its pointer frame by frame. Each call asks
 * the player first, then checks whether it is stuck, and logs the problem the first time.
 */
#include "app/attract_bot.h"

#include <limits>

#include "platform/log.h"

// With an infinite limit, game time never cuts a run short.
AttractBot::AttractBot(Engine::World& world, double sigma, bool shop, BotAdsPolicy ads, bool daily, bool share)
    : player(world, BotPlayerSettings{.sigma = sigma,
                                      .maxRunSeconds = std::numeric_limits<double>::infinity(),
                                      .lingerOnPostGame = LingerOnPostGame,
                                      .lingerOnTutorial = LingerOnTutorial,
                                      .lingerOnDialogs = LingerOnDialogs,
                                      .shop = shop,
                                      .share = share,
                                      .ads = ads,
                                      .daily = daily}) {}

std::optional<Engine::PointerFrame> AttractBot::NextPointer() {
  std::optional<Engine::PointerFrame> pointer = player.NextPointer();
  if (player.Stuck() && !toldStuck) {
    // The window stays open for a person to take over; the line says what stopped the bot.
    toldStuck = true;
    // The flag keeps a bot that stays stuck from logging this every frame.
    Engine::Log::Error("The bot cannot go on: " + player.Problem());
  }
  return pointer;
}
