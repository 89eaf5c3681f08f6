#pragma once

#include <cstdint>

#include "platform/scene/handle_pool.h"

namespace Engine {

class RoutineHandle;

namespace Detail {
// Every started routine holds one slot until it ends or is stopped, so that handles to it then
// read "not running" even after the slot is reused. The value is where the routine sits in its
// scheduler's list.
using RoutinePool = HandlePool<RoutineHandle, std::uint32_t>;
// A global, read without a static's guard, as the scene's object slots are.
extern RoutinePool RoutineSlots;
inline RoutinePool& Routines() { return RoutineSlots; }
}  // namespace Detail

// Names a routine started with Behaviour::StartRoutine. A small value: copy it freely.
// A default handle is empty; a handle of a routine that has ended or been stopped reads not
// running, and stopping it does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const { return Detail::Routines().Get(id) != nullptr; }
  // Never named a routine (the default, or what a refused start returns).
  bool IsEmpty() const { return id.IsEmpty(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(Detail::RoutinePool::Id id_) : id(id_) {}

  Detail::RoutinePool::Id id;
};

}  // namespace Engine
