/*
 * Checks the commands a handle gives its tween, from Play and Pause to Complete and Kill, and what
 * they do once that tween is gone. Tests let a tween run part of its way, give the command, look
 * at the value at once and then run frames to see when it ends. At 1/60 s a frame, a 0.5 s tween
 * takes 30 frames, and the expected frame numbers follow from that. The last test uses no fixture,
 * because it must begin with no world alive.
 */
#include "platform/scene/world.h"
#include "tween_fixture.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::TweenHandle;

namespace {

class TweenControlTest : public Testing::TweenTest {};

TEST_F(TweenControlTest, PauseHoldsItAndPlayGoesOnFromTheNextFrame) {
  std::uint64_t completedIn = 0;
  TweenHandle tween =
      TweenValue(1, 0.5f, {.ease = Ease::Linear, .onComplete = [&] { completedIn = world.FrameCount(); }});
  RunFrames(10);
  tween.Pause();
  const float held = value;
  RunFrames(20);
  EXPECT_EQ(value, held);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());

  tween.Play();
  // Split into 19 frames and 1, so that a tween ending a frame early is caught as well as one
  // ending late.
  RunFrames(19);
  EXPECT_EQ(completedIn, 0u);
  RunFrames(1);
  EXPECT_EQ(completedIn, 50u) << "10 frames, 20 paused, then the remaining 20";
}

TEST_F(TweenControlTest, AutoPlayOffWaitsForPlay) {
  TweenHandle tween = TweenValue(1, 0.5f, {.autoPlay = false});
  RunFrames(60);
  EXPECT_EQ(sets, 0);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // The 60 frames of waiting count for nothing: 60 + 30 = 90.
  EXPECT_EQ(FrameWhen([&] { return !tween.IsActive(); }), 90u);
}

TEST_F(TweenControlTest, RestartGoesBackToTheFirstStartValueDelayIncluded) {
  int starts = 0;
  std::uint64_t completedIn = 0;
  value = 2;
  TweenHandle tween = TweenValue(4, 0.5f,
                                 {.ease = Ease::Linear,
                                  .delay = 0.25f,
                                  .onStart = [&] { ++starts; },
                                  .onComplete = [&] { completedIn = world.FrameCount(); }});
  // 15 frames of delay, then 15 of 30 on the way from 2 to 4, which makes 3.
  RunFrames(30);
  EXPECT_NEAR(value, 3, 1e-4f);
  tween.Restart();
  EXPECT_EQ(value, 2.0f) << "back at once";
  EXPECT_TRUE(tween.IsPlaying());
  // The restart plays the 0.25 s delay again, so the end comes 15 + 30 frames after frame 30.
  EXPECT_EQ(FrameWhen([&] { return completedIn != 0; }), 30u + 45u);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenControlTest, RewindGoesBackToTheStartAndPauses) {
  value = 1;
  TweenHandle tween = TweenValue(3, 0.5f, {.ease = Ease::Linear});
  RunFrames(15);
  tween.Rewind();
  EXPECT_EQ(value, 1.0f);
  RunFrames(10);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  RunFrames(15);
  EXPECT_NEAR(value, 2, 1e-4f) << "plays again from the start";

  TweenHandle waiting = TweenValue(3, 0.5f, {.delay = 1});
  // No frame runs from here to the check, so the new tween is still in its delay with no start
  // value to put back, and the first tween cannot add to sets either.
  const int setsBefore = sets;
  waiting.Rewind();
  EXPECT_EQ(sets, setsBefore) << "rewinding before it read a start value writes nothing";
}

TEST_F(TweenControlTest, CompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  int completes = 0, kills = 0, steps = 0;
  value = 1;
  TweenHandle tween = TweenValue(5, 1,
                                 {.delay = 0.5f,
                                  .loops = 2,
                                  .loopType = LoopType::Yoyo,
                                  .onStepComplete = [&] { ++steps; },
                                  .onComplete = [&] { ++completes; },
                                  .onKill = [&] { ++kills; }});
  // Three frames leave the tween inside its 30-frame delay, so Complete has to read the start
  // value itself before it can land where the yoyo ends.
  RunFrames(3);
  tween.Complete();
  EXPECT_EQ(value, 1.0f) << "two yoyo loops end where they began; the start was read on the way";
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(steps, 0) << "the callbacks in between are skipped";
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();
  EXPECT_EQ(completes, 1);

  TweenHandle endless = TweenValue(5, 1, {.loops = -1});
  endless.Complete();
  EXPECT_TRUE(endless.IsPlaying()) << "an endless tween has no end to jump to";
}

TEST_F(TweenControlTest, WithoutAutoKillACompletedTweenStaysAndCanBeRestarted) {
  int completes = 0;
  TweenHandle tween = TweenValue(1, 0.5f, {.autoKill = false, .onComplete = [&] { ++completes; }});
  RunFrames(40);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  RunFrames(40);
  EXPECT_EQ(completes, 1) << "Play does not replay a completed tween";

  tween.Restart();
  // Back to the start value of the first play, 0, not the 1 that value held just before the call.
  EXPECT_EQ(value, 0.0f);
  RunFrames(30);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenControlTest, KillStopsTheSetterForGood) {
  int kills = 0, completes = 0;
  TweenHandle tween = TweenValue(1, 0.5f, {.onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }});
  RunFrames(5);
  tween.Kill();
  const int setsAtKill = sets;
  RunFrames(60);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(tween.IsActive());

  // Kill with complete lands on the end first.
  TweenHandle other = TweenValue(7, 0.5f, {.onComplete = [&] { ++completes; }, .onKill = [&] { ++kills; }});
  RunFrames(5);
  other.Kill(true);
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
}

TEST_F(TweenControlTest, AStaleHandleNeverReachesTheTweenInItsSlot) {
  TweenHandle old = TweenValue(1, 0.5f);
  old.Kill();
  // A frame passes before the next tween is made, which then sits in the slot old points to. The
  // calls on old must be turned away by the handle's generation, not by an empty slot.
  RunFrames(1);
  float other = 0;
  TweenHandle fresh = TweenFloat(other, 1, 0.5f);  // takes the freed slot
  old.Pause();
  old.Kill();
  old.Complete();
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsPlaying());
  RunFrames(30);
  EXPECT_EQ(other, 1.0f);

  // A handle that was never given a tween takes commands without effect and reports zero.
  TweenHandle empty;
  empty.Play();
  empty.Restart();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Elapsed(), 0.0f);
}

}  // namespace

namespace {

TEST(TweenWithoutAWorldTest, NothingIsMadeAndHandlesFromAnEarlierWorldStayInactive) {
  Engine::LogCapture log;
  float value = 0;
  auto get = [&] { return value; };
  auto set = [&](float v) { value = v; };
  EXPECT_FALSE(Engine::Tween::To(get, set, 1.0f, 1).IsActive());
  EXPECT_FALSE(Engine::Sequence::Create().IsActive());
  // One error comes from To and one from Create.
  EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Tween: there is no world to play tweens in"), 2);
  Engine::Tween::KillAll();

  TweenHandle old;
  {
    Engine::World first;
    old = Engine::Tween::To(get, set, 1.0f, 1);
    EXPECT_TRUE(old.IsActive());
  }
  Engine::World second;
  // Slots and generations begin again in a new world, so fresh matches old in both. The handle has
  // to tell the worlds apart as well, or old.Kill() would end fresh.
  TweenHandle fresh = Engine::Tween::To(get, set, 1.0f, 1);
  old.Kill();
  EXPECT_FALSE(old.IsActive()) << "same slot, same generation, another world";
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
