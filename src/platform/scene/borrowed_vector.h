#pragma once

#include <utility>
#include <vector>

namespace Engine {

// A working list for one pass, borrowed from a spare its owner keeps: it starts empty with the
// spare's capacity and hands its own back at the end, so a pass that runs every frame stops
// allocating once warm. A pass entered again from inside itself (a callback destroying or hiding
// more objects) finds the spare taken and borrows a fresh list, so neither pass sees the other's.
template <class T>
class BorrowedVector {
 public:
  explicit BorrowedVector(std::vector<T>& spare_) : spare(spare_), items(std::move(spare_)) {
    spare.clear();  // moved from: empty, but say so rather than rely on it
    items.clear();
  }
  ~BorrowedVector() {
    // The larger buffer is the one worth keeping when a nested pass handed one back meanwhile.
    if (items.capacity() < spare.capacity()) return;
    items.clear();
    spare = std::move(items);
  }
  BorrowedVector(const BorrowedVector&) = delete;
  BorrowedVector& operator=(const BorrowedVector&) = delete;

  std::vector<T>& operator*() { return items; }
  std::vector<T>* operator->() { return &items; }

 private:
  std::vector<T>& spare;
  std::vector<T> items;
};

}  // namespace Engine
