#pragma once

#include <string_view>

#include "platform/ads/ads_listener.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "ui/popup_screen.h"

class EventManager;
namespace Engine {
class Label;
}

// The screen that closes a run: the run's score counted over into coins, one coin per point as
// score keeping pays it out, the new-best badge when the best score fell, the score's standing,
// and the controls to play again, go home or shop. A tap on it finishes a count at once. When the
// double-coins ad finishes, the coins count on up to twice the score, as the second payout does.
class PostGamePopup : public PopupScreen, public Engine::SingleInstance<PostGamePopup>, private Engine::AdsListener {
 public:
  static constexpr const char* ActivatePopupRoutine = "ActivatePopup";
  static constexpr const char* TranslateScoreToCoinsInTimeRoutine = "TranslateScoreToCoinsInTime";
  static constexpr const char* DoubleDisplayedCoinsRoutine = "DoubleDisplayedCoins";
  static constexpr const char* AnimateNewBestBadgeRoutine = "AnimateNewBestBadge";
  static constexpr const char* ScoreFormat = "score: ";
  static constexpr const char* CoinsFormat = "coins: ";
  // The double-coins ad.
  static constexpr const char* RewardedVideoPlacementId = "rewardedVideo";

  // Authored with the screen.
  float beforeTranslateDelay = 0.5f;
  float translateTime = 1;
  Engine::Ref<Engine::Label> Score;
  Engine::Ref<Engine::Label> Coins;
  Engine::ObjectHandle NewBest;
  // The double-coins control, authored hidden and shown for a session score above 0.
  Engine::ObjectHandle adsButton;

  // A count of either kind is under way.
  bool IsCounting() const { return translateCount.IsRunning() || doubleCount.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

 private:
  Engine::Routine ActivatePopup();
  Engine::Routine TranslateScoreToCoinsInTime();
  Engine::Routine DoubleDisplayedCoins();
  Engine::Routine AnimateNewBestBadge();
  void SetScoreAndCoins(int score, int coins);
  void SetCoins(int coins);
  void InstantlyFinishTranslate();
  // The part of the score counted over after `elapsed` seconds of a count.
  int CountedPart(int score, float elapsed) const;
  bool PanelsShown() const;

  void OnAdReady(std::string_view /*placement*/) override {}
  void OnAdError(std::string_view message) override;
  void OnAdStarted(std::string_view /*placement*/) override {}
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override;

  Engine::RoutineHandle translateCount;
  Engine::RoutineHandle doubleCount;
  bool listening = false;  // registered with the ads service
};
