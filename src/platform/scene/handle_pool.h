#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

// One use of a slot of a HandlePool: the slot's index and the generation it had then. The handle
// type that wraps it is its tag, so the ids of different pools never mix.
template <class Handle, class Generation = std::uint32_t>
struct PoolId {
  std::uint32_t index = 0;  // slot 0 is never used, so a default id is empty
  Generation generation = 0;  // no live slot has generation 0

  bool IsEmpty() const { return index == 0; }
  bool operator==(const PoolId&) const = default;
};

// Slots for what can die, named by index and generation so that a stale id reads empty instead of
// dangling. Releasing a slot moves its generation on, which turns every id of that use stale, and
// hands the slot back for reuse, most recently released first. A slot whose generation has run
// through every value is retired for good rather than reused, so no old id can ever match again.
//
// The pool starts without any slot, so that it needs no code to construct and can be a global
// that is read without the guard a function's static costs on every read; slot 0 is laid with
// the first slot taken.
//
// A released slot keeps its value for the next use to reset or reuse (a tween's node keeps the
// capacity of its lists). Values move when the pool grows: keep pointers in them, not to them.
template <class Handle, class T, class Generation = std::uint32_t>
class HandlePool {
  static_assert(std::is_unsigned_v<Generation>, "generations wrap, so they count in an unsigned type");

 public:
  using Id = PoolId<Handle, Generation>;

  HandlePool() = default;

  // A slot for a new use: the last released one, else a new one holding T{}.
  Id Acquire() {
    std::uint32_t index;
    if (free.empty()) {
      if (slots.empty()) slots.push_back({.generation = 0});
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    } else {
      index = free.back();
      free.pop_back();
    }
    ++liveCount;
    return {index, slots[index].generation};
  }

  // The value of a live id; null for an empty or stale one.
  T* Get(Id id) {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    Slot& slot = slots[id.index];
    return slot.generation == id.generation ? &slot.value : nullptr;
  }
  const T* Get(Id id) const { return const_cast<HandlePool*>(this)->Get(id); }

  // Ends a use: the id and its copies read empty from now on, and the slot is reused. A stale id
  // changes nothing.
  void Release(Id id) {
    if (Retire(id)) Recycle(id.index);
  }
  // Ends a use as Release does but keeps the slot out of use until Recycle, for a value whose own
  // code may still be running (a tween's callback that kills its tween). Says whether the id was live.
  bool Retire(Id id) {
    if (!Get(id)) return false;
    ++slots[id.index].generation;  // unsigned: wraps to 0, the mark of a slot never live again
    --liveCount;
    return true;
  }
  // Hands a retired slot back for reuse.
  void Recycle(std::uint32_t index) {
    if (slots[index].generation != 0) free.push_back(index);
  }

  // A slot's value whether live or not, for an owner walking its slots from 1 to SlotCount() - 1
  // (none before the first slot is taken).
  T& At(std::uint32_t index) { return slots[index].value; }
  const T& At(std::uint32_t index) const { return slots[index].value; }
  std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(slots.size()); }
  std::size_t LiveCount() const { return liveCount; }

 private:
  struct Slot {
    T value{};
    Generation generation = 1;  // 0 marks a slot that is never live: slot 0 and the worn-out ones
  };

  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
  std::size_t liveCount = 0;
};

}  // namespace Engine
