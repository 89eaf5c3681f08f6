#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/routines/coroutine_support.h"
#include "platform/routines/routine_handle.h"

namespace Engine {

class Routine;

namespace Detail {

class RoutinePromise;
using RoutineFrame = Co::coroutine_handle<RoutinePromise>;

enum class WaitKind : std::uint8_t { Time, Condition, Routine, Child, Done };

// What a routine waits for, written by the awaitable as the routine suspends and read by the
// scheduler straight after. Plain data, so waiting allocates nothing.
struct Wait {
  WaitKind kind = WaitKind::Time;
  float seconds = 0;                     // Time: counted from the moment of suspension
  bool (*condition)(void*) = nullptr;    // Condition: tests the awaitable at `context`
  void* context = nullptr;
  RoutineHandle routine;                 // Routine: the independently started one awaited
  RoutineFrame child;                    // Child: the nested routine to run now
};

// Base of everything a routine may co_await besides a Routine or a RoutineHandle.
struct RoutineAwaitable {};

class ChildAwaiter;
class HandleAwaiter;

class RoutinePromise {
 public:
  Routine get_return_object() noexcept;
  // Lazy: the body runs only once the routine is started or awaited.
  Co::suspend_always initial_suspend() const noexcept { return {}; }
  Co::suspend_always final_suspend() noexcept {
    wait.kind = WaitKind::Done;
    return {};
  }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  // Only the engine's waits make sense here: anything else would suspend the routine with no
  // one to wake it.
  template <class A>
    requires(!std::is_same_v<std::remove_cvref_t<A>, Routine> && !std::is_same_v<std::remove_cvref_t<A>, RoutineHandle>)
  A&& await_transform(A&& awaitable) const noexcept {
    static_assert(std::is_base_of_v<RoutineAwaitable, std::remove_cvref_t<A>>,
                  "a Routine can co_await only Engine::Seconds, Engine::NextFrame, Engine::WaitUntil, "
                  "another Engine::Routine or an Engine::RoutineHandle");
    return std::forward<A>(awaitable);
  }
  ChildAwaiter await_transform(Routine& child) const noexcept;
  ChildAwaiter await_transform(Routine&& child) const noexcept;
  HandleAwaiter await_transform(const RoutineHandle& routine) const noexcept;

  Wait wait;
  RoutineFrame parent;  // set while this routine runs nested inside another
  std::exception_ptr exception;
};

}  // namespace Detail

// What a routine (a coroutine run by the engine's frame clock) returns. Calling a routine
// function only makes the routine; its body runs once it is started with
// Behaviour::StartRoutine or awaited with `co_await` inside another routine. Move-only; a
// routine that is never started is simply discarded with its value.
class Routine {
 public:
  using promise_type = Detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame = std::exchange(other.frame, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Holds a body that has not yet run to its end.
  bool IsPending() const { return frame && !frame.done(); }

 private:
  friend class Detail::RoutinePromise;
  friend class Detail::ChildAwaiter;
  friend class RoutineScheduler;

  explicit Routine(Detail::RoutineFrame frame_) : frame(frame_) {}
  Detail::RoutineFrame Release() { return std::exchange(frame, {}); }
  void Reset() {
    if (frame) std::exchange(frame, {}).destroy();
  }

  Detail::RoutineFrame frame;
};

namespace Detail {

// `co_await child`: the child runs at once as part of this routine; an exception escaping the
// child comes out of the co_await.
class ChildAwaiter {
 public:
  explicit ChildAwaiter(RoutineFrame child_) : child(child_) {}
  bool await_ready() const noexcept { return !child || child.done(); }
  void await_suspend(RoutineFrame self) const noexcept {
    child.promise().parent = self;
    self.promise().wait.kind = WaitKind::Child;
    self.promise().wait.child = child;
  }
  void await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(std::exchange(child.promise().exception, {}));
  }

 private:
  RoutineFrame child;
};

// `co_await handle`: goes on at once when that routine is not running, otherwise in the first
// later routine pass after it has ended or been stopped.
class HandleAwaiter {
 public:
  explicit HandleAwaiter(RoutineHandle routine_) : routine(routine_) {}
  bool await_ready() const noexcept { return !routine.IsRunning(); }
  void await_suspend(RoutineFrame self) const noexcept {
    self.promise().wait.kind = WaitKind::Routine;
    self.promise().wait.routine = routine;
  }
  void await_resume() const noexcept {}

 private:
  RoutineHandle routine;
};

inline Routine RoutinePromise::get_return_object() noexcept {
  return Routine(RoutineFrame::from_promise(*this));
}
inline ChildAwaiter RoutinePromise::await_transform(Routine& child) const noexcept {
  return ChildAwaiter(child.frame);
}
inline ChildAwaiter RoutinePromise::await_transform(Routine&& child) const noexcept {
  return ChildAwaiter(child.frame);
}
inline HandleAwaiter RoutinePromise::await_transform(const RoutineHandle& routine) const noexcept {
  return HandleAwaiter(routine);
}

}  // namespace Detail
}  // namespace Engine
