/*
 * Checks how routines wait for each other, either by awaiting a child routine directly or by
 * awaiting the handle of one started separately. An awaited child is part of its parent, so it
 * runs at once and stops with it; a handle's waiter is a routine of its own and is resumed in the
 * frame pass. The "@frame" stamps in the journal tell the two apart.
 */
#include <string>

#include "routine_fixture.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Testing::Guard;
using Testing::Journal;
using Testing::Lines;
using Testing::Runner;

namespace {

Routine Child(Journal& journal) {
  Guard guard(journal, "child guard");
  journal.Note("child starts");
  co_await Engine::NextFrame();
  journal.Note("child ends");
}

Routine Parent(Journal& journal) {
  Guard guard(journal, "parent guard");
  journal.Note("parent starts");
  // With no ticks this ends without suspending, so the parent reaches Child within the same frame.
  co_await Testing::Ticker(journal, "instant child", 0);
  co_await Child(journal);
  journal.Note("parent goes on");
  co_await Engine::NextFrame();
  journal.Note("parent ends");
}

class NestingTest : public Testing::RoutineTest {};

TEST_F(NestingTest, AChildRunsAtOnceAndItsParentGoesOnAsItEnds) {
  RoutineHandle parent = MakeRunner("runner").StartRoutine(Parent(journal));
  EXPECT_EQ(Take(), (Lines{"parent starts@0", "instant child ends@0", "child starts@0"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"child ends@1", "child guard gone@1", "parent goes on@1"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"parent ends@2", "parent guard gone@2"}));
  EXPECT_FALSE(parent.IsRunning());
}

TEST_F(NestingTest, StoppingTheParentStopsTheChildInnermostFirst) {
  Runner& runner = MakeRunner("runner");
  RoutineHandle parent = runner.StartRoutine(Parent(journal));
  // Drops the notes of the start, so the next check sees just what stopping causes.
  Take();
  runner.StopRoutine(parent);
  // No frame has run, so both guards are destroyed inside StopRoutine itself.
  EXPECT_EQ(Take(), (Lines{"child guard gone@0", "parent guard gone@0"}));
  RunFrames(3);
  EXPECT_TRUE(Take().empty());
}

// The name and the handle are taken by value, so the routine keeps its own copies while suspended;
// the journal is a reference and must outlive it.
Routine Waiter(Journal& journal, std::string name, RoutineHandle other) {
  journal.Note(name + " waits");
  co_await other;
  journal.Note(name + " goes on");
}

TEST_F(NestingTest, AwaitingAHandleGoesOnOnceThatRoutineHasEndedOrBeenStopped) {
  Runner& runner = MakeRunner("runner");
  RoutineHandle worker = runner.StartRoutine(Testing::Ticker(journal, "worker", 2));
  RoutineHandle spinner = runner.StartRoutine(Testing::Spinner(journal, "spinner"));
  runner.StartRoutine(Waiter(journal, "for worker", worker));
  runner.StartRoutine(Waiter(journal, "for spinner", spinner));
  // An empty handle has nothing to wait for, so this waiter goes on without suspending.
  runner.StartRoutine(Waiter(journal, "for nothing", RoutineHandle()));
  EXPECT_EQ(Take(), (Lines{"worker@0", "for worker waits@0", "for spinner waits@0", "for nothing waits@0",
                           "for nothing goes on@0"}));

  RunFrames(1);
  // The spinner's guard goes at once, at frame 1, but its waiter is resumed in the pass of the
  // next frame.
  runner.StopRoutine(spinner);
  EXPECT_EQ(Take(), (Lines{"worker@1", "spinner gone@1"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"worker ends@2", "for worker goes on@2", "for spinner goes on@2"}))
      << "the worker ends earlier in the same pass";

  runner.StartRoutine(Waiter(journal, "late", worker));
  EXPECT_EQ(Take(), (Lines{"late waits@2", "late goes on@2"})) << "an ended routine is not waited for";
}

}  // namespace
