#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

namespace Detail {
// Every started routine holds one slot until it ends or is stopped; the slot's generation then
// moves on, so handles to it read "not running" even after the slot is reused.
struct RoutineSlot {
  std::uint32_t generation = 1;
  std::uint32_t entry = 0;  // where the routine sits in its scheduler's list
};
std::vector<RoutineSlot>& RoutineSlots();
}  // namespace Detail

// Names a routine started with Behaviour::StartRoutine. A small value: copy it freely.
// A default handle is empty; a handle of a routine that has ended or been stopped reads not
// running, and stopping it does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const { return index != 0 && Detail::RoutineSlots()[index].generation == generation; }
  // Never named a routine (the default, or what a refused start returns).
  bool IsEmpty() const { return index == 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t index_, std::uint32_t generation_) : index(index_), generation(generation_) {}

  std::uint32_t index = 0;  // slot 0 is never used, so a default handle is empty
  std::uint32_t generation = 0;
};

}  // namespace Engine
