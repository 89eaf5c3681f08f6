/*
 * Checks the ways a routine can be stopped: by handle, by name, all at once, by hiding or
 * destroying its object, and from within its own body. A suspended routine is destroyed at once,
 * which its guard notes in the journal; a running one is marked and destroyed when it next
 * suspends. TidyRunner also stops its routines from its own callbacks, so tests using it check
 * that being stopped twice does no harm.
 */
#include <string>
#include <vector>

#include "routine_fixture.h"

using Engine::LogLevel;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Testing::Guard;
using Testing::Journal;
using Testing::Lines;
using Testing::Runner;
using Testing::Spinner;
using Testing::TidyRunner;

namespace {

class StopTest : public Testing::RoutineTest {};

TEST_F(StopTest, ByHandleByNameAndAll) {
  Runner& runner = MakeRunner("runner");
  runner.StartRoutine(Testing::Ticker(journal, "brief", 1));  // its end moves the others down the list
  RoutineHandle first = runner.StartRoutine(Spinner(journal, "first spin"), "spin");
  RoutineHandle second = runner.StartRoutine(Spinner(journal, "second spin"), "spin");
  RoutineHandle other = runner.StartRoutine(Spinner(journal, "other"), "other");
  RoutineHandle unnamed = runner.StartRoutine(Spinner(journal, "unnamed"));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"brief@0", "brief ends@1"}));

  // A name stops each routine of this behaviour that bears it, in the order they were started.
  runner.StopRoutine("spin");
  EXPECT_EQ(Take(), (Lines{"first spin gone@1", "second spin gone@1"}));
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());

  runner.StopRoutine(first);
  runner.StopRoutine(RoutineHandle());
  runner.StopRoutine("");
  EXPECT_TRUE(Take().empty()) << "stopped and empty handles, and the empty name, stop nothing";
  EXPECT_TRUE(unnamed.IsRunning());

  runner.StopRoutine(other);
  EXPECT_EQ(Take(), (Lines{"other gone@1"}));

  // The new routine takes a freed slot; the stale handles must not reach it.
  RoutineHandle fresh = runner.StartRoutine(Spinner(journal, "fresh"));
  runner.StopRoutine(first);
  runner.StopRoutine(other);
  EXPECT_TRUE(fresh.IsRunning());
  EXPECT_FALSE(first.IsRunning());

  Runner& stranger = MakeRunner("stranger");
  stranger.StopRoutine(fresh);
  EXPECT_TRUE(fresh.IsRunning()) << "only the behaviour it runs on stops it by handle";
  // This is the sole warning, so the earlier stops with ended or empty handles passed without one.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (Lines{"Cannot stop a routine from a behaviour it was not started on (of \"stranger\")"}));

  runner.StopAllRoutines();
  // The two left go in the order they were started, even though one sits in a reused slot.
  EXPECT_EQ(Take(), (Lines{"unnamed gone@1", "fresh gone@1"}));
  EXPECT_EQ(Scheduler().RunningCount(), 0);
  RunFrames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(StopTest, HidingStopsTheRoutinesOfTheObjectAndEverythingBelowIt) {
  // This runner clears its routines in OnDisable, while the plain child leaves that to the
  // scheduler; each guard is still noted just once.
  auto& parent = MakeRunner<TidyRunner>("parent");
  Runner& child = MakeRunner("child", &parent.GetTransform());
  Runner& sibling = MakeRunner("sibling");
  RoutineHandle ofParent = parent.StartRoutine(Spinner(journal, "parent spin"));
  child.StartRoutine(Spinner(journal, "child spin"));
  RoutineHandle ofSibling = sibling.StartRoutine(Spinner(journal, "sibling spin"));
  RunFrames(1);

  parent.Object().SetActive(false);
  EXPECT_EQ(Take(), (Lines{"parent spin gone@1", "child spin gone@1"}));
  EXPECT_FALSE(ofParent.IsRunning());
  EXPECT_TRUE(ofSibling.IsRunning());

  // The child is hidden through its parent. The refused routine's body is not entered, or its
  // guard would show up in the journal check below.
  RoutineHandle refused = child.StartRoutine(Spinner(journal, "refused"), "late");
  EXPECT_TRUE(refused.IsEmpty());
  EXPECT_EQ(log.Texts(LogLevel::Error), (Lines{"Cannot start routine \"late\" on hidden object \"child\""}));

  parent.Object().SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(Take().empty()) << "showing again resumes nothing";
  // The sibling's routine is the one left, as it was not below the hidden parent.
  EXPECT_EQ(Scheduler().RunningCount(), 1);
}

// Destroys its target in its Update, which comes before the routine pass of the frame.
class Destroyer : public Engine::Component {
 public:
  explicit Destroyer(SceneObject& target_) : target(target_) {}
  void Update(float) override {
    // Done once, because the target is gone after that frame and the reference must not be used
    // again.
    if (!done) GetWorld().Destroy(target);
    done = true;
  }

 private:
  SceneObject& target;
  bool done = false;
};

TEST_F(StopTest, NoRoutineResumesOnceItsObjectIsDestroyed) {
  auto& tidy = MakeRunner<TidyRunner>("tidy");
  Runner& plain = MakeRunner("plain");
  Runner& child = MakeRunner("child", &plain.GetTransform());
  // Ten ticks are more than the frames run here, so none of these routines could have ended by
  // itself.
  tidy.StartRoutine(Testing::Ticker(journal, "tidy", 10));
  plain.StartRoutine(Testing::Ticker(journal, "plain", 10));
  child.StartRoutine(Spinner(journal, "child spin"));
  RunFrames(1);
  Take();

  // Destroyed between frames, whereas the plain object is destroyed during the coming frame's
  // updates, so both moments are covered.
  world.Destroy(tidy.Object());
  world.CreateObject("destroyer").AddComponent<Destroyer>(plain.Object());
  RunFrames(1);
  // Tickers hold no guard and end without a note, so the child's guard is the one line expected; a
  // further tick would add another.
  EXPECT_EQ(Take(), (Lines{"child spin gone@2"})) << "the pass stops the plain ones before they tick";
  EXPECT_EQ(world.FindObject("plain"), nullptr);
  EXPECT_EQ(Scheduler().RunningCount(), 0);

  Runner& doomed = MakeRunner("doomed");
  world.Destroy(doomed.Object());
  // No frame has run since Destroy, so an object refuses new routines from the call on, not just
  // once it is removed.
  EXPECT_TRUE(doomed.StartRoutine(Spinner(journal, "refused")).IsEmpty());
  EXPECT_EQ(log.Texts(LogLevel::Error), (Lines{"Cannot start a routine on destroyed object \"doomed\""}));
}

// How a running routine brings about its own end.
enum class Ending { StopByHandle, StopAll, HideObject, DestroyObject, NestedStopsIt, StartedStopsIt };

Routine StopsAllOf(Journal& journal, Engine::Behaviour& runner) {
  Guard guard(journal, "inner guard");
  // This stops the routine that is running these lines too. It goes on to its next suspension and
  // is destroyed there, so "inner resumed" is not noted.
  runner.StopAllRoutines();
  journal.Note("inner goes on");
  co_await Engine::NextFrame();
  journal.Note("inner resumed");
}

// The handle is taken by reference because the caller's variable is still empty when the body
// starts; a copy would stay empty for good.
Routine EndsItself(Journal& journal, Engine::Behaviour& runner, const RoutineHandle& self, Ending ending) {
  Guard guard(journal, "guard");
  // StartRoutine returns at this suspension and the caller then fills in its handle, so self is
  // valid from here on.
  co_await Engine::NextFrame();
  switch (ending) {
    case Ending::StopByHandle: runner.StopRoutine(self); break;
    case Ending::StopAll: runner.StopAllRoutines(); break;
    case Ending::HideObject: runner.Object().SetActive(false); break;
    case Ending::DestroyObject: runner.GetWorld().Destroy(runner.Object()); break;
    // The child suspends after stopping everything, and the whole routine is destroyed there,
    // child first. Control does not come back, so no "goes on" line is expected for this case.
    case Ending::NestedStopsIt: co_await StopsAllOf(journal, runner); break;
    // The started routine runs up to its suspension and is destroyed before this call returns, so
    // its guard is noted ahead of "goes on marked".
    case Ending::StartedStopsIt: runner.StartRoutine(StopsAllOf(journal, runner)); break;
  }
  // A stopped routine no longer counts as running even while its body is still executing.
  // Destroying the object does not mark it, so that case notes a plain "goes on".
  journal.Note(self.IsRunning() ? "goes on" : "goes on marked");
  co_await Engine::NextFrame();
  journal.Note("resumed");
}

TEST_F(StopTest, ARoutineEndingItselfRunsOnToItsNextSuspensionAndNeverResumes) {
  struct Case {
    const char* label;
    Ending ending;
    // Kept without the "@frame" stamp, since the frame differs from case to case.
    Lines nextFrame;  // what the frame after the start notes
  };
  const std::vector<Case> cases = {
      {"stops its own handle", Ending::StopByHandle, {"goes on marked", "guard gone"}},
      {"stops all of its behaviour", Ending::StopAll, {"goes on marked", "guard gone"}},
      // The runner's OnDisable and OnDestroy stop it once more while it runs.
      {"hides its object", Ending::HideObject, {"goes on marked", "guard gone"}},
      {"destroys its object, which is seen as it suspends", Ending::DestroyObject, {"goes on", "guard gone"}},
      {"is stopped by a child it awaits", Ending::NestedStopsIt, {"inner goes on", "inner guard gone", "guard gone"}},
      {"is stopped by a routine it starts",
       Ending::StartedStopsIt,
       {"inner goes on", "inner guard gone", "goes on marked", "guard gone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a fresh object, as an earlier one may be hidden or destroyed.
    auto& runner = MakeRunner<TidyRunner>("runner");
    RoutineHandle self;
    // The routine keeps a reference to self, so the variable must live until the routine has
    // ended.
    self = runner.StartRoutine(EndsItself(journal, runner, self, c.ending));
    RunFrames(1);
    Lines expected;
    // The frame count keeps growing over the cases, three frames each, so the stamp is added here:
    // the first case notes at frame 1, the second at frame 4.
    for (const std::string& line : c.nextFrame) expected.push_back(line + "@" + std::to_string(world.FrameCount()));
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(self.IsRunning());
    // Two more frames would bring out a late "resumed" or a guard noted a second time.
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Scheduler().RunningCount(), 0);
  }
  // Ending itself is no error for a routine: none of the cases leaves a line in the log, not even
  // where OnDisable or OnDestroy stops it again.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
