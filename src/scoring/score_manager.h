#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_score.h"
#include "platform/ads/ads_listener.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "scoring/traffic_lights_counter.h"

class EventManager;
class PlayerTurnArgs;

// The designers' values for points and popups.
struct ScoreRules {
  int pointsForTap = 1;
  // Per step of the green streak, up to GreatStreakCap steps.
  int extraPointsForGreatTap = 1;
  int greatStreakCap = 5;
  Engine::Vec3 popupOffset;
  Engine::Vec3 secondPopupOffset;
  std::string normalTapPopupText;
  // Praise for a green tap below the cap, and at it; one is picked at random.
  std::vector<std::string> extraGreatTapPopupTexts;
  std::vector<std::string> maxStreakGreatTapPopupTexts;
};

// Turns every graded turn into points, keeps the score of the run and the best score ever, and
// keeps the tap counters the session flow copies into its loss and end records. "Current road"
// counters cover the play since the run began or since its revive; a revive clears them, while
// the whole-run counters and the max streaks stay. Every run reloads the scene, so a new manager
// starts each run from 0. A finished double-coins ad pays the run's score out a second time.
class ScoreManager : public Engine::Component,
                     public Engine::SingleInstance<ScoreManager>,
                     public RunScore,
                     private Engine::AdsListener {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<ScoreManager>::Instance;

  static constexpr const char* BestScorePref = "bestScore";
  // The placement of the double-coins ad.
  static constexpr const char* RewardedVideoPlacementId = "rewardedVideo";
  // The first popup of a green tap reads this followed by the streak's multiplier.
  static constexpr const char* GreatTapPopupPrefix = "1X";

  ::TrafficLightsCounter TrafficLightsCounter;

  void SetRules(ScoreRules values) { rules = std::move(values); }
  const ScoreRules& Rules() const { return rules; }
  int GreatStreakCap() const { return rules.greatStreakCap; }

  RunTally Tally() const override;

  int CurrentRoadScore() const { return road.currentRoadScore; }
  int BestScore() const { return bestScore; }
  bool IsBestScoreBeaten() const { return isBestScoreBeaten; }
  int GreenTapsWholeSession() const { return greenTapsWholeSession; }
  int ImperfectTapsWholeSession() const { return imperfectTapsWholeSession; }
  int GreenTapsMaxStreak() const { return greenTapsMaxStreak; }
  int ImperfectTapMaxStreak() const { return imperfectTapMaxStreak; }
  bool IsDangeroad() const override { return road.isDangeroad; }
  int DangeroadTapsCurrentSession() const { return road.dangeroadTapsCurrentSession; }
  int DangeroadTapStreak() const { return road.dangeroadTapStreak; }
  int HypermodeTapsCurrentRoad() const { return road.hypermodeTapsCurrentRoad; }
  int HypermodeTapMaxStreak() const { return hypermodeTapMaxStreak; }
  int GreenTapsCurrentRoad() const { return road.greenTapsCurrentRoad; }
  int YellowTapsCurrentRoad() const { return road.yellowTapsCurrentRoad; }
  int RedTapsCurrentRoad() const { return road.redTapsCurrentRoad; }
  int CurrentScoreWholeSession() const { return currentScoreWholeSession; }

  // A debug control; nothing in the game calls it.
  void ResetBestScoreCheat();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Shown on the in-run overlay at every change.
  void SetCurrentScoreWholeSession(int value);

  void OnPlayerTurn(const PlayerTurnArgs& args);
  void ScoreImperfectTap(Engine::Vec3 at, bool isRight);
  void ScorePerfectTap(Engine::Vec3 at, bool isRight);
  void AddPoints(int points);
  void CountDangeroadTap();
  void TryUpdateBestScore();
  void AddCurrentScoreToCoins();
  void OnDangeroadCreated();
  void OnRevive();

  // Only the double-coins ad's finished result matters here.
  void OnAdReady(std::string_view /*placement*/) override {}
  void OnAdError(std::string_view /*message*/) override {}
  void OnAdStarted(std::string_view /*placement*/) override {}
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override;

  ScoreRules rules;

  int bestScore = 0;
  bool isBestScoreBeaten = false;
  int greenTapsWholeSession = 0;
  int imperfectTapsWholeSession = 0;
  int greenTapsMaxStreak = 0;
  int imperfectTapMaxStreak = 0;
  int hypermodeTapMaxStreak = 0;

  int currentScoreWholeSession = 0;

  // What a revive clears: the play since the run began or since its revive.
  struct RoadCounters {
    int currentRoadScore = 0;
    bool isDangeroad = false;
    int dangeroadTapsCurrentSession = 0;
    int dangeroadTapStreak = 0;
    int hypermodeTapsCurrentRoad = 0;
    int greenTapsCurrentRoad = 0;
    int yellowTapsCurrentRoad = 0;
    int redTapsCurrentRoad = 0;
    int greenTapStreakCapped = 0;
    int greenTapsCurrentStreak = 0;
    int imperfectTapCurrentStreak = 0;
    int hypermodeTapCurrentStreak = 0;
  };
  RoadCounters road;

  Engine::Ref<EventManager> hub;  // where the session's handlers are subscribed
};
