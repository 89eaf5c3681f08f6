#pragma once

#include <utility>

#include "platform/events/event.h"

namespace Engine {

// An event that anyone may listen to but only its owner may raise. Announcements such as "the
// run ended" must come from the one place that knows it happened; a listener that could raise
// them would fake the news for every other listener.
//
//   class Hub { public: EventList<Hub, int> ScoreChanged; ... ScoreChanged.Raise(3); };
template <class Owner, class... Args>
class EventList {
 public:
  using Function = typename Event<Args...>::Function;

  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  template <class C, class R, class... P>
  void Subscribe(C* object, R (C::*member)(P...)) {
    event.Subscribe(object, member);
  }
  template <class C, class R, class... P>
  void Unsubscribe(C* object, R (C::*member)(P...)) {
    event.Unsubscribe(object, member);
  }
  void Subscribe(HandlerKey key, Function function) { event.Subscribe(key, std::move(function)); }
  void Unsubscribe(HandlerKey key) { event.Unsubscribe(key); }

  int HandlerCount() const { return event.HandlerCount(); }
  bool IsSubscribed(HandlerKey key) const { return event.IsSubscribed(key); }

 private:
  friend Owner;

  void Raise(Args... args) const { event.Raise(args...); }

  Event<Args...> event;
};

}  // namespace Engine
