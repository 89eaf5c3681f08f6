/*
 * Plays graded taps in the game scene and follows hypermode through its state, the trail on the
 * player and the count of activation events. A streak of greens switches it on, while an imperfect
 * tap or a fall switches it off and raises no activation. One test sets the flags directly, to
 * separate what the manager does from how the streak is counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/runner_template.h"
#include "score_scene_fixture.h"

namespace {

using Testing::ScoreSceneTest;

class HypermodeSceneTest : public ScoreSceneTest {
 protected:
  // The listener is added once the run has started, so activations counts from there.
  void StartHeard() {
    UseEvenRoad();
    UseFixedTolerance();
    StartRun();
    Hyper().HypermodeActivated.Subscribe(Engine::HandlerKey::Tagged(this, 1), [this] { ++activations; });
  }
  // A missing trail object counts as not shown, so the checks for false would pass without one;
  // the checks for true need it to exist.
  bool TrailShown() const {
    const Engine::SceneObject* trail = Player::Instance()->Trail->FindChild(Game::RunnerTemplate::TrailEffect);
    return trail && trail->ActiveSelf();
  }
  int activations = 0;
};

// With the shipped cap of 5: the fourth green in a row switches hypermode on, the fifth and after
// are hypermode taps, and one imperfect tap switches it off.
TEST_F(HypermodeSceneTest, ALongGreenStreakSwitchesItOnOnceAndAnImperfectTapOffWithoutAnEvent) {
  StartHeard();
  ASSERT_EQ(Score().GreatStreakCap(), 5);
  EXPECT_FALSE(TrailShown());
  Tap();

  const struct {
    TapType tap;
    bool on;
    int hypermodeTaps;
  } steps[] = {
      {TapType::Green, false, 0}, {TapType::Green, false, 0}, {TapType::Green, false, 0},
      {TapType::Green, true, 0},  {TapType::Green, true, 1},  {TapType::Green, true, 2},
      {TapType::Yellow, false, 2}, {TapType::Green, false, 2},
  };
  // Taken by reference because the step's number comes from its address: &s - steps is its index,
  // and a copy would have no place in the array.
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "tap " << (&s - steps) + 1);
    TurnGraded(s.tap);
    EXPECT_EQ(Hyper().IsHypermodeActive(), s.on);
    EXPECT_EQ(TrailShown(), s.on);
    // The fourth green switches the mode on but is not counted itself; the fifth makes 1 and the
    // sixth 2. The yellow tap leaves the 2 standing.
    EXPECT_EQ(Score().HypermodeTapsCurrentRoad(), s.hypermodeTaps);
    // Compares addresses: the bracket is 1 for the first three steps and 0 from the fourth on, so
    // the expected count goes from 0 to 1 and stays there.
    EXPECT_EQ(activations, 1 - (&s < &steps[3]));
  }
  EXPECT_EQ(Score().HypermodeTapMaxStreak(), 2);
}

TEST_F(HypermodeSceneTest, RaisingTheFlagTwiceAnnouncesOnce) {
  StartHeard();
  Hyper().SetIsEnoughStreak(true);
  Hyper().SetIsEnoughStreak(true);
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(TrailShown());
  // The speed flag is kept but does not decide.
  Hyper().SetIsEnoughSpeed(false);
  EXPECT_TRUE(Hyper().IsHypermodeActive());
  EXPECT_EQ(activations, 1);

  // Lowering the flag is what lets the next raise count as a new activation, taking the count from
  // 1 to 2.
  Hyper().SetIsEnoughStreak(false);
  EXPECT_FALSE(Hyper().IsHypermodeActive());
  EXPECT_FALSE(TrailShown());
  Hyper().SetIsEnoughStreak(true);
  EXPECT_EQ(activations, 2) << "each switch on is announced";

  // The trail alone, leaving the state as it was.
  Hyper().DeactivateTrail();
  EXPECT_FALSE(TrailShown());
  EXPECT_TRUE(Hyper().IsHypermodeActive());
  Hyper().ActivateTrail();
  EXPECT_TRUE(TrailShown());
}

TEST_F(HypermodeSceneTest, AFallEndsItAndAfterTheReviveOnlyANewStreakBringsItBack) {
  StartHeard();
  Tap();
  for (int i = 0; i < 4; ++i) TurnGraded(TapType::Green);
  ASSERT_TRUE(Hyper().IsHypermodeActive());
  // No more taps are made, so the runner falls; 10 limits how long the test waits for it.
  ASSERT_TRUE(RunUntilDead(10));
  EXPECT_FALSE(Hyper().IsHypermodeActive());
  EXPECT_FALSE(Hyper().IsEnoughStreak());
  EXPECT_FALSE(TrailShown());
  EXPECT_EQ(activations, 1);

  EventManager::Instance()->OnRevive();
  Tap();
  // The streak starts from zero after the revive: had the four greens before the fall been kept,
  // the first green here would already switch the mode on.
  for (int i = 0; i < 3; ++i) {
    TurnGraded(TapType::Green);
    EXPECT_FALSE(Hyper().IsHypermodeActive()) << "green " << i + 1 << " after the revive";
  }
  TurnGraded(TapType::Green);
  EXPECT_TRUE(Hyper().IsHypermodeActive());
  EXPECT_TRUE(TrailShown());
  EXPECT_EQ(activations, 2);
}

}  // namespace
