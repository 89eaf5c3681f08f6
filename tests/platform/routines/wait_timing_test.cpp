/*
 * Checks in which frame a waiting routine goes on, and in what order routines run within a frame.
 * WaitOnce measures one wait in frames and writes the result through a reference, so one table of
 * cases can be replayed from three starting points: between frames, from an Update by way of
 * InFirstUpdate, and within the routine pass. The later tests read journal lines ending in "@" and
 * a frame number, to see what runs inside the start call and what each later frame resumes.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "routine_fixture.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::World;
using Testing::Lines;
using Testing::Runner;

namespace {

enum class WaitKind { NextFrame, Seconds, Until };

struct WaitCase {
  const char* label;
  WaitKind kind;
  float seconds;  // for Until: the frames after which the condition turns true
  // Counted from the frame in which the wait began: 0.02 s at 60 frames a second is 1.2 frames, so
  // it resumes after 2.
  int framesUntilResume;
};

enum class Begin { BetweenFrames, InAnUpdate, InTheRoutinePass };

// Waits once and tells how many frames later it resumed.
Routine WaitOnce(WaitCase wait, bool inPass, int& framesWaited) {
  // This extra wait moves the rest of the body into a routine pass, so that the count below begins
  // there.
  if (inPass) co_await Engine::NextFrame();
  const World& world = *World::Current();
  const std::uint64_t begun = world.FrameCount();
  switch (wait.kind) {
    case WaitKind::NextFrame:
      co_await Engine::NextFrame();
      break;
    case WaitKind::Seconds:
      co_await Engine::Seconds(wait.seconds);
      break;
    case WaitKind::Until:
      co_await Engine::WaitUntil([&world, begun, frames = static_cast<std::uint64_t>(wait.seconds)] {
        return world.FrameCount() >= begun + frames;
      });
      break;
  }
  framesWaited = static_cast<int>(world.FrameCount() - begun);
}

// Runs an action in its first Update, which comes before that frame's routine pass.
class InFirstUpdate : public Engine::Component {
 public:
  explicit InFirstUpdate(std::function<void()> action_) : action(std::move(action_)) {}
  void Update(float) override {
    // The action is emptied before it runs, so later Updates do nothing.
    if (action) std::exchange(action, {})();
  }

 private:
  std::function<void()> action;
};

class WaitTimingTest : public Testing::RoutineTest {};

TEST_F(WaitTimingTest, EachWaitResumesInTheExpectedFrame) {
  const std::vector<WaitCase> cases = {
      {"next frame", WaitKind::NextFrame, 0, 1},
      {"no time", WaitKind::Seconds, 0, 1},
      {"negative time", WaitKind::Seconds, -1, 1},
      {"not a number", WaitKind::Seconds, std::numeric_limits<float>::quiet_NaN(), 1},
      {"one frame's time", WaitKind::Seconds, 1.0f / 60, 1},
      {"a little over a frame", WaitKind::Seconds, 0.02f, 2},
      {"half a second", WaitKind::Seconds, 0.5f, 30},
      {"a little over half a second", WaitKind::Seconds, 0.51f, 31},
      {"a second", WaitKind::Seconds, 1, 60},
      {"condition already true", WaitKind::Until, 0, 1},
      {"condition true three frames on", WaitKind::Until, 3, 3},
  };
  RunFrames(7);  // away from time zero, where rounding is kindest
  for (Begin begin : {Begin::BetweenFrames, Begin::InAnUpdate, Begin::InTheRoutinePass}) {
    SCOPED_TRACE(begin == Begin::BetweenFrames ? "begun between frames"
                 : begin == Begin::InAnUpdate  ? "begun in an Update"
                                               : "begun in the routine pass");
    // A -1 is left where a routine did not finish its wait. The list is sized up front because the
    // routines hold references to its elements.
    std::vector<int> waited(cases.size(), -1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      Runner& runner = MakeRunner("case");
      // In the Update case this runs only during RunFrames below, when the loop is over, so it
      // binds to the elements themselves and not to i.
      auto start = [&runner, &wait = cases[i], &out = waited[i], begin] {
        runner.StartRoutine(WaitOnce(wait, begin == Begin::InTheRoutinePass, out));
      };
      if (begin == Begin::InAnUpdate)
        runner.Object().AddComponent<InFirstUpdate>(start);
      else
        start();
    }
    // The longest wait is 60 frames, and one begun inside the first of these frames ends in the
    // 61st.
    RunFrames(70);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(waited[i], cases[i].framesUntilResume) << cases[i].label;
  }
}

TEST_F(WaitTimingTest, AWholeNumberOfFramesIsNotMissedByRounding) {
  // At 0.1 s a frame the summed clock falls a hair short of 0.3 s after three frames.
  RunFrames(7, 0.1f);
  int waited = -1;
  MakeRunner("runner").StartRoutine(WaitOnce({"0.3 s", WaitKind::Seconds, 0.3f, 3}, false, waited));
  // Two frames more than needed, so a late resume shows as 4 or 5 and not as -1.
  RunFrames(5, 0.1f);
  EXPECT_EQ(waited, 3);
}

TEST_F(WaitTimingTest, TheBodyRunsAtOnceUpToItsFirstSuspension) {
  Runner& runner = MakeRunner("runner");
  RoutineHandle waits = runner.StartRoutine(Testing::Ticker(journal, "waits", 1));
  RoutineHandle done = runner.StartRoutine(Testing::Ticker(journal, "done", 0));
  EXPECT_EQ(Take(), (Lines{"waits@0", "done ends@0"}));
  EXPECT_TRUE(waits.IsRunning());
  EXPECT_FALSE(done.IsRunning()) << "ended without suspending";
  EXPECT_FALSE(done.IsEmpty());
  EXPECT_EQ(Scheduler().RunningCount(), 1);
}

// Starts a ticker from inside the routine pass.
Routine Spawner(Testing::Journal& journal, Runner& runner) {
  co_await Engine::NextFrame();
  journal.Note("spawner");
  // The new routine runs to its first suspension inside this call, so its line lands between the
  // spawner's two.
  runner.StartRoutine(Testing::Ticker(journal, "late", 2));
  journal.Note("spawner goes on");
  co_await Engine::NextFrame();
  journal.Note("spawner ends");
}

TEST_F(WaitTimingTest, RoutinesResumeInStartOrderAndOneStartedInThePassWaitsForTheNext) {
  Runner& runner = MakeRunner("runner");
  runner.StartRoutine(Testing::Ticker(journal, "a", 3));
  runner.StartRoutine(Spawner(journal, runner));
  runner.StartRoutine(Testing::Ticker(journal, "c", 3));
  EXPECT_EQ(Take(), (Lines{"a@0", "c@0"}));

  RunFrames(1);
  // "late" joins the end of the order and is not resumed again in this pass, while "c", started
  // before it, still gets its turn. From the next frame on it comes after "c".
  EXPECT_EQ(Take(), (Lines{"a@1", "spawner@1", "late@1", "spawner goes on@1", "c@1"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"a@2", "spawner ends@2", "c@2", "late@2"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"a ends@3", "c ends@3", "late ends@3"}));
  EXPECT_EQ(Scheduler().RunningCount(), 0);
}

}  // namespace
