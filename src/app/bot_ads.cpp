#include "app/bot_ads.h"

#include "app/ui_finger.h"
#include "game/screens/ad_break_screen.h"
#include "platform/ads/ads_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "services/ads/ads_manager.h"
#include "ui/ads_offer_button.h"
#include "ui/post_game_popup.h"

namespace {

constexpr const char* ReviveControl = "SecondChancePopup/ReviveButton";
constexpr const char* DoubleCoinsControl = "PostGamePopup/AdsButton";
constexpr const char* NoInternetClose = "NoInternetConnectionPopup/CloseButton";
// An offer that stays grey this long is passed by, as a player would give up on it.
constexpr double GreyPatienceSeconds = 5;
// A tapped offer whose ad has not started by then was not taken after all.
constexpr double StartPatienceSeconds = 1;

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy() && !object->IsDestroying(); }

}  // namespace

BotAds::BotAds(Engine::World& world_, BotAdsPolicy policy_, double linger_)
    : world(world_), service(world_.System<Engine::AdsSystem>().Service()), policy(policy_), linger(linger_) {
  service.AddListener(*this);
}

BotAds::~BotAds() { service.RemoveListener(*this); }

void BotAds::NewRun() {
  reviveTaken = doubleTaken = false;
  revived = doubled = false;
  offerSeenAt.reset();
}

bool BotAds::BreakShown() const { return Shown(world.FindObject(Game::AdBreakScreen::RootName)); }

// A watcher waits for the countdown's end; a skipper closes the break as soon as its close shows.
// Either lingers first, as over an offer.
std::optional<Engine::Vec2> BotAds::AtBreak() {
  const UiFinger::Aim close = UiFinger::AimAt(world, Game::AdBreakScreen::CloseControl);
  if (!close.at || (policy != BotAdsPolicy::Skip && !CountdownOver())) {
    closableSeenAt.reset();
    return std::nullopt;
  }
  if (!closableSeenAt) closableSeenAt = world.Time();
  if (world.Time() - *closableSeenAt < linger) return std::nullopt;
  closableSeenAt.reset();
  return close.at;
}

bool BotAds::CountdownOver() const {
  const Engine::SceneObject* root = world.FindObject(Game::AdBreakScreen::RootName);
  const Engine::SceneObject* countdown = root ? root->FindChild(Game::AdBreakScreen::CountdownName) : nullptr;
  const auto* figure = countdown ? countdown->GetComponent<Engine::Label>() : nullptr;
  return figure && figure->Text() == Game::AdBreakScreen::DoneMark;
}

bool BotAds::Busy() const {
  if (out != Offer::None || greySince || offerSeenAt) return true;
  const PostGamePopup* postGame = PostGamePopup::Instance();
  return doubled && postGame && postGame->IsCounting();
}

std::optional<Engine::Vec2> BotAds::AtReviveOffer() { return AtOffer(Offer::Revive, ReviveControl, reviveTaken); }

std::optional<Engine::Vec2> BotAds::AtDoubleCoinsOffer() {
  return AtOffer(Offer::DoubleCoins, DoubleCoinsControl, doubleTaken);
}

std::optional<Engine::Vec2> BotAds::AtOffer(Offer offer, const char* control, bool& taken) {
  if (policy == BotAdsPolicy::Decline || taken) return std::nullopt;
  // The tap found the ad not ready: the popup says so, and the offer stays grey until it loads.
  if (const UiFinger::Aim ok = UiFinger::AimAt(world, NoInternetClose); ok.at) {
    out = Offer::None;
    return ok.at;
  }
  if (out == offer) {
    if (!started && world.Time() - tappedAt >= StartPatienceSeconds) {
      out = Offer::None;
      taken = true;
    }
    return std::nullopt;
  }
  const Engine::SceneObject* button = UiFinger::Find(world, control);
  // No offer on this screen (a run without points, say): nothing to take.
  if (!button) {
    offerSeenAt.reset();
    taken = true;
    return std::nullopt;
  }
  const auto* offerButton = button->GetComponent<AdsOfferButton>();
  if (offerButton && offerButton->IsDisabled()) {
    if (!greySince) greySince = world.Time();
    if (world.Time() - *greySince >= GreyPatienceSeconds) {
      greySince.reset();
      taken = true;
    }
    return std::nullopt;
  }
  greySince.reset();
  const UiFinger::Aim press = UiFinger::AimAt(world, *button, control);
  if (!press.at) return std::nullopt;
  if (!offerSeenAt) offerSeenAt = world.Time();
  if (world.Time() - *offerSeenAt < linger) return std::nullopt;
  offerSeenAt.reset();
  out = offer;
  started = false;
  tappedAt = world.Time();
  return press.at;
}

void BotAds::OnAdStarted(std::string_view /*placement*/) {
  if (out != Offer::None) started = true;
}

void BotAds::OnAdFinished(std::string_view placement, Engine::AdResult result) {
  const bool watched = result == Engine::AdResult::Finished;
  if (out == Offer::Revive && placement == AdsManager::RevivePlacementId) {
    reviveTaken = true;
    revived = watched;
  } else if (out == Offer::DoubleCoins && placement == AdsManager::RewardedVideoPlacementId) {
    doubleTaken = true;
    doubled = watched;
  } else {
    return;
  }
  out = Offer::None;
}
