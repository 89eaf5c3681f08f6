#pragma once

#include <string>

#include "core/game_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "score_scene_fixture.h"

namespace Testing {

// The game scene with the local ads service serving the game's three placements quickly, and a
// run of two yellow taps of 5 points each that ends, so its 10 points are paid out once; then ads
// watched to the result a test asks for.
class EndedRunAdsTest : public ScoreSceneTest {
 protected:
  Engine::LocalAdsService& ads = world.System<Engine::AdsSystem>().Install<Engine::LocalAdsService>(
      Engine::LocalAdsSettings{.placements = {"rewardedVideo", "video", "Revive"}, .loadSeconds = 0.1, .playSeconds = 0.5});

  void PlayAndEndARun() {
    UseEvenRoad();
    UseFixedTolerance();
    UseRules(5, 0, 3);
    StartRun();
    ads.Initialize("1234567", false);
    Tap();
    TurnGraded(TapType::Yellow);
    TurnGraded(TapType::Yellow);
    ASSERT_EQ(Score().CurrentScoreWholeSession(), 10);
    GameManager::EndSession();
  }

  void WatchAd(const std::string& placement, Engine::AdResult result) {
    RunSeconds(0.1);
    ASSERT_TRUE(ads.IsReady(placement));
    ads.ScriptResult(result);
    ads.Show(placement);
    RunSeconds(0.5);
    ASSERT_FALSE(ads.IsPlaying());
  }
};

}  // namespace Testing
