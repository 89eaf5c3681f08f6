#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// A copyable holder of something to call, as std::function is, without what the game never asks
// of one: the held object's type (target, target_type). Asking for it makes every std::function
// of a lambda ship the lambda's type name and two more functions, a few kilobytes of the web
// download over the game's few hundred lambdas. Small callables (three pointers' worth of
// captures) are held inside, larger ones on the heap. Calling an empty one throws
// std::bad_function_call, as std::function does.
template <class Signature>
class Function;

namespace Detail {
template <class T>
inline constexpr bool IsNullableCallable = std::is_pointer_v<T> || std::is_member_pointer_v<T>;
template <class S>
inline constexpr bool IsNullableCallable<Function<S>> = true;
template <class S>
inline constexpr bool IsNullableCallable<std::function<S>> = true;
}  // namespace Detail

template <class R, class... A>
class Function<R(A...)> {
 public:
  Function() noexcept = default;
  Function(std::nullptr_t) noexcept {}  // NOLINT
  template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, Function> && std::is_invocable_r_v<R, D&, A...>)
  Function(F&& callable) {  // NOLINT
    // A function named by itself is never null (and the compiler says so).
    if constexpr (Detail::IsNullableCallable<D> && !std::is_function_v<std::remove_reference_t<F>>)
      if (!callable) return;
    if constexpr (FitsInside<D>) {
      ::new (static_cast<void*>(storage)) D(std::forward<F>(callable));
      ops = &InsideOps<D>;
    } else {
      ::new (static_cast<void*>(storage)) D*(new D(std::forward<F>(callable)));
      ops = &HeapOps<D>;
    }
  }
  Function(const Function& other) {
    if (other.ops) other.ops->copy(storage, other.storage);
    ops = other.ops;
  }
  Function(Function&& other) noexcept { TakeFrom(other); }
  Function& operator=(const Function& other) {
    if (this != &other) {
      Function copy(other);
      Reset();
      TakeFrom(copy);
    }
    return *this;
  }
  Function& operator=(Function&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  Function& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~Function() { Reset(); }

  explicit operator bool() const noexcept { return ops != nullptr; }
  friend bool operator==(const Function& function, std::nullptr_t) noexcept { return !function; }

  R operator()(A... args) const {
    if (!ops) throw std::bad_function_call();
    return ops->call(const_cast<unsigned char*>(storage), std::forward<A>(args)...);
  }

 private:
  static constexpr std::size_t InsideSize = 3 * sizeof(void*);
  template <class D>
  static constexpr bool FitsInside = sizeof(D) <= InsideSize && alignof(D) <= alignof(void*) &&
                                     std::is_nothrow_move_constructible_v<D>;

  struct Ops {
    R (*call)(void* held, A&&... args);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;  // and destroys what was moved from
    void (*destroy)(void* held) noexcept;
  };

  template <class D>
  static R Call(D& callable, A&&... args) {
    if constexpr (std::is_void_v<R>)
      std::invoke(callable, std::forward<A>(args)...);
    else
      return std::invoke(callable, std::forward<A>(args)...);
  }

  template <class D>
  static constexpr Ops InsideOps = {
      [](void* held, A&&... args) -> R { return Call(*static_cast<D*>(held), std::forward<A>(args)...); },
      [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
      [](void* to, void* from) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* held) noexcept { static_cast<D*>(held)->~D(); },
  };
  template <class D>
  static constexpr Ops HeapOps = {
      [](void* held, A&&... args) -> R { return Call(**static_cast<D**>(held), std::forward<A>(args)...); },
      [](void* to, const void* from) { ::new (to) D*(new D(**static_cast<D* const*>(from))); },
      [](void* to, void* from) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* held) noexcept { delete *static_cast<D**>(held); },
  };

  void Reset() noexcept {
    if (ops) ops->destroy(storage);
    ops = nullptr;
  }
  void TakeFrom(Function& other) noexcept {
    if (other.ops) other.ops->move(storage, other.storage);
    ops = std::exchange(other.ops, nullptr);
  }

  alignas(void*) unsigned char storage[InsideSize];
  const Ops* ops = nullptr;
};

}  // namespace Engine
