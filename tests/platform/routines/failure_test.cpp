/*
 * Checks that a routine which fails ends alone and leaves one line in the error log, while the
 * others and the frame loop go on. Small routines throw at different moments: at the start, after
 * a frame, from a wait's condition or inside an awaited child. The tests compare the journal and
 * the log in order, so they also fix when each failure is noticed.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "routine_fixture.h"

using Engine::LogLevel;
using Engine::Routine;
using Engine::RoutineHandle;
using Testing::Guard;
using Testing::Journal;
using Testing::Lines;
using Testing::Runner;

namespace {

Routine CracksLater(Journal& journal) {
  // Unwinding destroys this before the exception reaches an awaiting parent, so "guard gone" is
  // noted ahead of "caught".
  Guard guard(journal, "guard");
  co_await Engine::NextFrame();
  throw std::runtime_error("tile cracked");
}

Routine FailsAtOnce() {
  throw std::logic_error("no road");
  // Never reached, but it makes this function a coroutine. Without it the exception would leave
  // the plain call in the test before StartRoutine got a routine.
  co_return;
}

Routine ThrowsAnything() {
  co_await Engine::NextFrame();
  // An int is no std::exception and carries no message, so the log says "unknown exception".
  throw 42;
}

Routine ThrowingCondition() {
  co_await Engine::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
}

Routine Catcher(Journal& journal) {
  try {
    co_await CracksLater(journal);
  } catch (const std::exception& e) {
    journal.Note(std::string("caught ") + e.what());
  }
  co_await FailsAtOnce();  // not caught: ends the whole routine
  journal.Note("catcher goes on");
}

class FailureTest : public Testing::RoutineTest {};

TEST_F(FailureTest, AnEscapingExceptionIsLoggedAndEndsThatRoutineOnly) {
  Runner& runner = MakeRunner("tile");
  runner.StartRoutine(CracksLater(journal), "Crack");
  // A routine runs inside StartRoutine up to its first suspension, so this one has already failed
  // when the handle comes back. That is why its error is logged first although it was started
  // second.
  RoutineHandle atOnce = runner.StartRoutine(FailsAtOnce());
  runner.StartRoutine(ThrowsAnything(), "Odd");
  runner.StartRoutine(ThrowingCondition(), "Check");
  // Three ticks are noted at frames 0, 1 and 2, and the end would come at 3, so it is still
  // running after two frames.
  RoutineHandle ticker = runner.StartRoutine(Testing::Ticker(journal, "ticker", 3));
  EXPECT_FALSE(atOnce.IsRunning());

  EXPECT_NO_THROW(RunFrames(2));
  EXPECT_EQ(log.Texts(LogLevel::Error), (Lines{"A routine on \"tile\" failed: no road",
                                               "Routine \"Crack\" on \"tile\" failed: tile cracked",
                                               "Routine \"Odd\" on \"tile\" failed: unknown exception",
                                               "Routine \"Check\" on \"tile\" failed: bad predicate"}));
  EXPECT_EQ(Take(), (Lines{"ticker@0", "guard gone@1", "ticker@1", "ticker@2"}));
  EXPECT_TRUE(ticker.IsRunning());
  EXPECT_EQ(Scheduler().RunningCount(), 1);
}

TEST_F(FailureTest, AChildsExceptionComesOutOfItsParentsAwait) {
  MakeRunner("tile").StartRoutine(Catcher(journal), "Catcher");
  // The first frame holds the child's throw, the catch and the second, uncaught failure; the other
  // frame shows that the catcher does not go on.
  RunFrames(2);
  EXPECT_EQ(Take(), (Lines{"guard gone@1", "caught tile cracked@1"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), (Lines{"Routine \"Catcher\" on \"tile\" failed: no road"}))
      << "named after the routine that was started";
}

Routine WaitsOnNothing(Journal& journal) {
  co_await Engine::WaitUntil(std::function<bool()>());
  journal.Note("after empty function");
  // The cast gives the null a function pointer type, a second kind of empty condition beside the
  // empty std::function.
  co_await Engine::WaitUntil(static_cast<bool (*)()>(nullptr));
  journal.Note("after null pointer");
}

TEST_F(FailureTest, BadWaitsAndEmptyRoutinesDoNotStopTheGame) {
  Runner& runner = MakeRunner("tile");
  runner.StartRoutine(WaitsOnNothing(journal), "Idle");
  RunFrames(2);
  EXPECT_EQ(Take(), (Lines{"after empty function@1", "after null pointer@2"}));

  Routine used = WaitsOnNothing(journal);
  // No frame runs after this start, yet its line is in the log below: the complaint comes as the
  // wait begins, not when it ends.
  runner.StartRoutine(std::move(used));
  // The move above took the body out, so there is nothing to run and the handle comes back empty.
  EXPECT_TRUE(runner.StartRoutine(std::move(used), "Again").IsEmpty());  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(runner.StartRoutine(Routine()).IsEmpty());
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Lines{"Routine \"Idle\" on \"tile\" waits until an empty condition; it goes on next frame",
                   "Routine \"Idle\" on \"tile\" waits until an empty condition; it goes on next frame",
                   "A routine on \"tile\" waits until an empty condition; it goes on next frame",
                   "Cannot start routine \"Again\" on \"tile\": it has no body left to run",
                   "Cannot start a routine on \"tile\": it has no body left to run"}));
}

}  // namespace
