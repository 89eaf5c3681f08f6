#pragma once

// The one place that knows where the compiler's coroutine support lives. Everything else names
// it through Engine::Co, so the same code builds against a standard library with <coroutine>
// and against the web build's libc++, which has only <experimental/coroutine>.
// Defining CORNERLINE_EXPERIMENTAL_COROUTINES forces the older header, to try that path with a
// desktop libc++.

#if __has_include(<coroutine>) && !defined(CORNERLINE_EXPERIMENTAL_COROUTINES)

#include <coroutine>

namespace Engine {
namespace Co = std;
}  // namespace Engine

#else

#include <experimental/coroutine>

// Clang warns at every coroutine that finds its traits in std::experimental; that is the only
// place the web build's library has them, so the warning says nothing we could act on.
#if defined(__clang__) && defined(__has_warning)
#if __has_warning("-Wdeprecated-experimental-coroutine")
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

namespace Engine {
namespace Co = std::experimental;
}  // namespace Engine

#endif
