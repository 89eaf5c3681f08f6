#pragma once

#include <optional>
#include <string_view>

#include "app/bot_ads_policy.h"
#include "platform/ads/ads_listener.h"
#include "platform/math/vec2.h"

namespace Engine {
class World;
class AdsService;
}  // namespace Engine

// The bot's way with ads, as a player's: which offers it taps (the revive on the second chance,
// the double coins on the post-game screen, each at most once a run), and when it closes the
// break that covers the screen, which it reads off the break itself (its countdown, its close).
// An offer tapped before its ad has loaded opens the no-internet popup: the bot closes it and taps
// again once the offer is no longer grey.
class BotAds : private Engine::AdsListener {
 public:
  // An offer, and a break once the bot would close it, is left up `linger` seconds before the bot
  // taps: in the window a watcher sees what is offered and how the break ends.
  BotAds(Engine::World& world, BotAdsPolicy policy, double linger = 0);
  ~BotAds();
  BotAds(const BotAds&) = delete;
  BotAds& operator=(const BotAds&) = delete;

  // A new run: both offers may be taken again.
  void NewRun();

  // Whether a break covers the screen; while it does, nothing else can be pressed.
  bool BreakShown() const;
  // Where the finger goes while a break is up: its close, once the policy says so.
  std::optional<Engine::Vec2> AtBreak();
  // On the second chance and on the post-game screen: a press that takes the screen's offer, or
  // nothing when the bot passes it by or waits on it (see Busy).
  std::optional<Engine::Vec2> AtReviveOffer();
  std::optional<Engine::Vec2> AtDoubleCoinsOffer();
  // An offer the bot lingers over or waits to turn gold, a tapped one whose ad has not ended yet, or
  // the coins a watched ad doubled still counting up: the screen is not to be left meanwhile.
  bool Busy() const;

  bool Revived() const { return revived; }
  bool Doubled() const { return doubled; }

 private:
  enum class Offer { None, Revive, DoubleCoins };

  std::optional<Engine::Vec2> AtOffer(Offer offer, const char* control, bool& taken);
  bool CountdownOver() const;

  void OnAdReady(std::string_view /*placement*/) override {}
  void OnAdError(std::string_view /*message*/) override {}
  void OnAdStarted(std::string_view /*placement*/) override;
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override;

  Engine::World& world;
  Engine::AdsService& service;
  BotAdsPolicy policy;
  double linger;
  std::optional<double> offerSeenAt;  // when the offer in front of the bot could first be pressed
  std::optional<double> closableSeenAt;  // when the break in front of it could first be closed
  Offer out = Offer::None;
  bool started = false;  // the tapped offer's ad has begun
  double tappedAt = 0;
  std::optional<double> greySince;  // when the offer in front of the bot was first seen grey
  bool reviveTaken = false, doubleTaken = false;
  bool revived = false, doubled = false;
};
