/*
 * Checks when a tween starts, moves and ends, also with frame times that do not divide its
 * duration, add up with rounding errors or make no sense. Time counts from the frame after the one
 * the tween was made in: the delay passes first, then the start value is read, then the loops
 * follow one another, each handing on what is left of a frame. Bad durations, delays and loop
 * counts are replaced with a warning when the tween is made.
 */
#include <cmath>
#include <limits>

#include "tween_fixture.h"

using Engine::Ease;
using Engine::LogLevel;
using Engine::LoopType;
using Engine::TweenHandle;

namespace {

class TweenTimingTest : public Testing::TweenTest {};

TEST_F(TweenTimingTest, CompletesInTheFrameItsTimeIsReachedCountingFromTheNextFrame) {
  struct Case {
    const char* what;
    float duration, delay, dt;
    std::uint64_t frame;
  };
  // The frame is (delay + duration) / dt, so (0.25 + 0.5) * 60 = 45. A sum that misses the end by
  // a rounding error counts as having reached it; otherwise such a case would take one frame more.
  // With no duration the tween still needs a frame to complete in.
  const Case cases[] = {
      {"half a second at 60 fps", 0.5f, 0, 1.0f / 60, 30},
      {"after a quarter second delay", 0.5f, 0.25f, 1.0f / 60, 45},
      {"frame times summing a hair short of the end", 0.3f, 0, 0.1f, 3},
      {"a delay summing a hair short", 0.2f, 0.3f, 0.1f, 5},
      {"no duration", 0, 0, 1.0f / 60, 1},
      {"no duration after a delay", 0, 0.1f, 0.05f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    value = 0;
    // The world's frame counter runs on from case to case, so each case counts from here.
    const std::uint64_t made = world.FrameCount();
    std::uint64_t completedIn = 0;
    TweenValue(1, c.duration, {.delay = c.delay, .onComplete = [&] { completedIn = world.FrameCount(); }});
    EXPECT_NE(FrameWhen([&] { return completedIn != 0; }, c.dt), 0u);
    EXPECT_EQ(completedIn - made, c.frame);
    EXPECT_EQ(value, 1.0f) << "lands exactly on the end";
  }
}

TEST_F(TweenTimingTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
  auto& spawner = world.CreateObject("spawner").AddComponent<Testing::DuringUpdate>();
  RunFrames(3);
  std::uint64_t completedIn = 0;
  spawner.action = [&] {
    TweenValue(1, 0.5f, {.ease = Ease::Linear, .onComplete = [&] { completedIn = world.FrameCount(); }});
  };
  RunFrames(1);
  EXPECT_EQ(sets, 0) << "the tween pass of the frame it was made in leaves it alone";
  RunFrames(1);
  EXPECT_NEAR(value, (1.0f / 60) / 0.5f, 1e-6f) << "then it moves by whole frames";
  RunFrames(30);
  EXPECT_EQ(completedIn, 4u + 30u);
}

TEST_F(TweenTimingTest, TheStartValueIsReadWhenTheDelayEnds) {
  int starts = 0;
  TweenValue(10, 1, {.ease = Ease::Linear, .delay = 0.1f, .onStart = [&] { ++starts; }});
  RunFrames(5);
  EXPECT_EQ(sets, 0);
  EXPECT_EQ(starts, 0);
  value = 5;  // something else moved it meanwhile
  // The sixth frame ends the 0.1 s delay. The tween now reads 5 as its start and has hardly moved
  // from it.
  RunFrames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(value, 5, 1e-4f);
  RunFrames(30);
  EXPECT_NEAR(value, 7.5f, 1e-4f) << "half way from where it was when the delay ended";
}

// Leftover time at an odd frame time: each frame's part beyond a loop's end goes into the next.
TEST_F(TweenTimingTest, LoopsCarryLeftoverTimeAndYoyoRunsBack) {
  struct Case {
    LoopType type;
    int loops;
    int frames;  // of 0.07 s
    float expected;
    bool complete;
  };
  // 8 frames are 0.56 s, 0.06 s into the second loop: 0.12 going up again, or 0.88 coming back. 14
  // yoyo frames are 0.98 s, 0.02 s short of the bottom, so 0.04. 22 frames are 1.54 s, past three
  // loops; 15 are 1.05 s, past two, which leaves a two-loop yoyo at its start.
  const Case cases[] = {
      {LoopType::Restart, 3, 7, 0.98f, false},  {LoopType::Restart, 3, 8, 0.12f, false},
      {LoopType::Restart, 3, 15, 0.10f, false}, {LoopType::Restart, 3, 22, 1, true},
      {LoopType::Yoyo, 3, 8, 0.88f, false},     {LoopType::Yoyo, 3, 14, 0.04f, false},
      {LoopType::Yoyo, 3, 15, 0.10f, false},    {LoopType::Yoyo, 3, 22, 1, true},
      {LoopType::Yoyo, 2, 15, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " x" << c.loops << ", "
                                      << c.frames << " frames");
    value = 0;
    int steps = 0;
    // autoKill is off so that IsComplete can still be asked after the end. The Kill below then
    // ends the tween before steps, which its callback refers to, goes away.
    TweenHandle tween = TweenValue(
        1, 0.5f, {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type, .autoKill = false, .onStepComplete = [&] {
                    ++steps;
                  }});
    RunFrames(c.frames, 0.07f);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(tween.IsComplete(), c.complete);
    // Whole loops done: 14 * 0.07 / 0.5 = 1.96 gives 1. The 1e-4 keeps a quotient that rounds to
    // just under a whole number from losing a loop.
    EXPECT_EQ(steps, static_cast<int>(static_cast<float>(c.frames) * 0.07f / 0.5f + 1e-4f));
    tween.Kill();
  }
}

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
  int steps = 0;
  bool completed = false;
  TweenHandle tween = TweenValue(1, 0.5f,
                                 {.loops = -1,
                                  .loopType = LoopType::Yoyo,
                                  .onStepComplete = [&] { ++steps; },
                                  .onComplete = [&] { completed = true; }});
  RunFrames(10000);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FALSE(completed);
  // 10000 frames at 30 a loop are 333.3 loops, and the part loop does not count.
  EXPECT_EQ(steps, 333);
  EXPECT_EQ(tween.CompletedLoops(), 333);
  EXPECT_GE(value, 0.0f);
  EXPECT_LE(value, 1.0f);
}

TEST_F(TweenTimingTest, BadTimesAreTamedNotObeyed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TweenHandle negative = TweenValue(1, -2);
  TweenHandle noDelay = TweenValue(1, 0.5f, {.delay = nan, .loops = -7});
  EXPECT_EQ(log.Count(LogLevel::Warning, "Tween: duration must be a finite number of seconds, not negative; using 0"),
            1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Tween: delay must be a finite number of seconds, not negative; using 0"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Tween: loops must be -1 (for ever) or at least 1; using 1"), 1);

  world.Frame(nan);
  world.Frame(-1);
  EXPECT_FALSE(negative.IsActive()) << "no duration: done in its first advance, even one of no time";
  EXPECT_EQ(noDelay.Elapsed(), 0.0f) << "frames of no real length move nothing";
  RunFrames(30);
  EXPECT_FALSE(noDelay.IsActive());

  // A tiny endless loop and an absurd frame: the frame ends, and the tween goes on.
  TweenHandle fast = TweenValue(1, 0.001f, {.loops = -1, .loopType = LoopType::Yoyo});
  RunFrames(1);
  // 1e9 s hold a trillion loops of 0.001 s, far too many to walk through one at a time within a
  // frame.
  world.Frame(1e9f);
  EXPECT_TRUE(fast.IsPlaying());
  world.Frame(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(fast.IsPlaying());
}

}  // namespace
