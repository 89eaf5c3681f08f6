#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// Who a handler is: an object and one of its operations. Two subscriptions are equal when both
// parts are, which is what unsubscribing matches on.
class HandlerKey {
 public:
  template <class C, class M>
  static HandlerKey Member(const C* object, M member) {
    static_assert(std::is_member_function_pointer_v<M>, "pass &Class::Operation");
    static_assert(sizeof(M) <= sizeof(Bytes), "member pointer larger than expected");
    HandlerKey key(object, typeid(M));
    std::memcpy(key.operation.data(), &member, sizeof(M));
    return key;
  }

  // A handler that is not a member function: the object plus a tag the caller chooses.
  static HandlerKey Tagged(const void* object, int tag) {
    HandlerKey key(object, typeid(int));
    std::memcpy(key.operation.data(), &tag, sizeof(tag));
    return key;
  }

  bool operator==(const HandlerKey&) const = default;

 private:
  using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
  HandlerKey(const void* object_, std::type_index type_) : object(object_), type(type_) {}

  const void* object;
  std::type_index type;
  Bytes operation{};
};

// An ordered list of handlers. A raise walks the list as it stood when the raise began, so
// handlers added or removed during a raise take effect from the next raise. The same handler may
// be subscribed more than once and then runs once per subscription. An exception thrown by a
// handler ends that raise and reaches the raiser.
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  template <class C, class R, class... P>
  void Subscribe(C* object, R (C::*member)(P...)) {
    Append(HandlerKey::Member(object, member), [object, member](Args... args) { (object->*member)(args...); });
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
    for (const Handler& handler : *snapshot) handler.function(args...);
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
  };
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

  void Append(HandlerKey key, Function function) { Writable().push_back({key, std::move(function)}); }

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
