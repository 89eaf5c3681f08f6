#pragma once

// Replaces the program's operator new and delete to count heap allocations, for tests of code
// that must not allocate once warm. The replacements are definitions: include this header in one
// source file of a test program only, and only in programs that need the count (they take the
// place of the sanitizer's own operators there).
#include <cstdlib>
#include <new>

namespace Testing::CountedAllocations {
// Allocations are counted while `counting` is set.
inline bool counting = false;
inline long count = 0;
}  // namespace Testing::CountedAllocations

// Every plain form is replaced, so that each allocation is counted and freed the same way. The
// deletes stay out of line: inlined, the compiler would see free() meet a new and warn.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (Testing::CountedAllocations::counting) ++Testing::CountedAllocations::count;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
