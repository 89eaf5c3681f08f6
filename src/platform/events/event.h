#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/function.h"

namespace Engine {

// Who a handler is: an object and one of its operations. Two subscriptions are equal when both
// parts are, which is what unsubscribing matches on. The operation is its bytes and the type they
// have: two classes at one address can hold equal member pointers (a virtual at the same slot),
// and a tag can equal one too.
class HandlerKey {
 public:
  template <class C, class M>
  static HandlerKey Member(const C* object, M member) {
    static_assert(std::is_member_function_pointer_v<M>, "pass &Class::Operation");
    static_assert(sizeof(M) <= sizeof(Bytes), "member pointer larger than expected");
    HandlerKey key(object, &TypeMark<M>::mark);
    std::memcpy(key.operation.data(), &member, sizeof(M));
    return key;
  }

  // A handler that is not a member function: the object plus a tag the caller chooses.
  static HandlerKey Tagged(const void* object, int tag) {
    HandlerKey key(object, &TypeMark<int>::mark);
    std::memcpy(key.operation.data(), &tag, sizeof(tag));
    return key;
  }

  bool operator==(const HandlerKey&) const = default;

 private:
  template <class... Args>
  friend class Event;
  using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
  // One distinct address per type. A type_info would do as well, but every key type's name then
  // ships in the download; a writable byte is never merged with another.
  template <class T>
  struct TypeMark {
    static inline char mark = 0;
  };
  HandlerKey(const void* object_, const char* type_) : object(object_), type(type_) {}

  const void* object;
  const char* type;
  Bytes operation{};
};

// An ordered list of handlers. A raise walks the list as it stood when the raise began, so
// handlers added or removed during a raise take effect from the next raise. The same handler may
// be subscribed more than once and then runs once per subscription. An exception thrown by a
// handler ends that raise and reaches the raiser.
template <class... Args>
class Event {
 public:
  using Function = Engine::Function<void(Args...)>;

  // The key already holds the object and the member, so a member's handler is only a function
  // that reads them back: no Function, whose every instance ships code of its own.
  template <class C, class R, class... P>
  void Subscribe(C* object, R (C::*member)(P...)) {
    Writable().push_back({HandlerKey::Member(object, member), nullptr, &CallMember<C, R (C::*)(P...)>});
  }
  template <class C, class R, class... P>
  void Unsubscribe(C* object, R (C::*member)(P...)) {
    Remove(HandlerKey::Member(object, member));
  }

  void Subscribe(HandlerKey key, Function function) { Append(key, std::move(function)); }
  void Unsubscribe(HandlerKey key) { Remove(key); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = handlers;  // keeps this raise's list alive
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
      if (handler.member)
        handler.member(handler.key, args...);
      else
        handler.function(args...);
    }
  }

  int HandlerCount() const { return handlers ? static_cast<int>(handlers->size()) : 0; }
  bool IsSubscribed(HandlerKey key) const {
    if (!handlers) return false;
    for (const Handler& handler : *handlers)
      if (handler.key == key) return true;
    return false;
  }
  void Clear() { handlers.reset(); }

 private:
  struct Handler {
    HandlerKey key;
    Function function;
    void (*member)(const HandlerKey&, Args...) = nullptr;  // instead of function, for members
  };

  template <class C, class M>
  static void CallMember(const HandlerKey& key, Args... args) {
    M member{};
    std::memcpy(&member, key.operation.data(), sizeof(M));
    (const_cast<C*>(static_cast<const C*>(key.object))->*member)(args...);
  }
  using List = std::vector<Handler>;

  // A raise holds on to the list it walks, and a change made meanwhile goes to a copy, so that
  // raise walks on unchanged. Outside raises the list is changed where it is: showing and hiding
  // a screen subscribes and unsubscribes dozens of handlers, and copying every list each time
  // cost those frames more than the screens did.
  List& Writable() {
    if (!handlers)
      handlers = std::make_shared<List>();
    else if (handlers.use_count() > 1)
      handlers = std::make_shared<List>(*handlers);
    return *handlers;
  }

  void Append(HandlerKey key, Function function) { Writable().push_back({key, std::move(function), nullptr}); }

  void Remove(HandlerKey key) {
    if (!handlers) return;
    for (auto it = handlers->rbegin(); it != handlers->rend(); ++it) {
      if (it->key == key) {
        const auto index = std::distance(it, handlers->rend()) - 1;
        List& list = Writable();
        list.erase(list.begin() + index);
        if (list.empty()) handlers.reset();
        return;
      }
    }
  }

  std::shared_ptr<List> handlers;
};

}  // namespace Engine
