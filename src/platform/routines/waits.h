#pragma once

#include <type_traits>
#include <utility>

#include "platform/function.h"
#include "platform/routines/routine.h"

namespace Engine {

// What a routine can wait for. None completes in the frame it began in: a routine suspended
// during frame k is resumed at the earliest in the routine pass of frame k+1 (the pass runs after
// every Update of the frame). Nothing here allocates.

namespace Detail {
template <class T>
inline constexpr bool IsFunctionHolder = false;
template <class R, class... A>
inline constexpr bool IsFunctionHolder<Engine::Function<R(A...)>> = true;
template <class R, class... A>
inline constexpr bool IsFunctionHolder<std::function<R(A...)>> = true;
}  // namespace Detail

// Resumes in the routine pass of the first later frame whose World::Time() has reached the time
// the wait began plus `seconds` (less 1e-6, so that a whole number of frames is not missed by
// rounding). At 60 frames a second, Seconds(0.5f) begun in frame k resumes in frame k+30.
// Zero, negative or not-a-number seconds wait for the next frame.
class Seconds : public Detail::RoutineAwaitable {
 public:
  explicit Seconds(float seconds_) : seconds(seconds_) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Detail::RoutineFrame self) const noexcept {
    self.promise().wait.kind = Detail::WaitKind::Time;
    self.promise().wait.seconds = seconds;
  }
  void await_resume() const noexcept {}

 private:
  float seconds;
};

// Resumes in the next frame's routine pass.
class NextFrame : public Detail::RoutineAwaitable {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(Detail::RoutineFrame self) const noexcept {
    self.promise().wait.kind = Detail::WaitKind::Time;
    self.promise().wait.seconds = 0;
  }
  void await_resume() const noexcept {}
};

// Tests the predicate in every later routine pass and resumes in the first where it is true,
// even when it is already true as the wait begins. The predicate lives inside the awaitable,
// which lives in the routine's frame while it waits. An empty Function, std::function or null function
// pointer logs an error and waits one frame; a predicate that throws ends the routine like any
// exception escaping it.
template <class Predicate>
class WaitUntil : public Detail::RoutineAwaitable {
 public:
  explicit WaitUntil(Predicate predicate_) : predicate(std::move(predicate_)) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Detail::RoutineFrame self) noexcept {
    self.promise().wait.kind = Detail::WaitKind::Condition;
    self.promise().wait.condition = IsEmpty() ? nullptr : &Test;
    self.promise().wait.context = this;
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) { return static_cast<bool>(std::invoke(static_cast<WaitUntil*>(self)->predicate)); }

  bool IsEmpty() const {
    if constexpr (std::is_pointer_v<Predicate> || Detail::IsFunctionHolder<Predicate>)
      return !predicate;
    else
      return false;
  }

  Predicate predicate;
};

}  // namespace Engine
