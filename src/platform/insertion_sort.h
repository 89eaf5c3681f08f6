#pragma once

#include <iterator>
#include <utility>

namespace Engine {

// Sorts [first, last) by `less`, keeping equal elements in the order they had: each element moves
// back past the greater ones before it. For the short lists sorted once, such as a curve's keys or
// a character's parts. Its time grows with the square of the length, so it is no sort for long
// lists; but the web build ships a sort's code once per kind of list, and std::stable_sort's
// merging is twenty times as much code as this.
template <class Iterator, class Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator next = std::next(first); next != last; ++next) {
    auto value = std::move(*next);
    Iterator hole = next;
    while (hole != first) {
      const Iterator before = std::prev(hole);
      if (!less(value, *before)) break;
      *hole = std::move(*before);
      hole = before;
    }
    *hole = std::move(value);
  }
}

}  // namespace Engine
