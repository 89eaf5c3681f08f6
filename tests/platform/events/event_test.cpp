#include "platform/events/event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Event;
using Engine::HandlerKey;

HandlerKey Key(int tag) { return HandlerKey::Tagged(nullptr, tag); }

// Handlers added or removed while a raise is under way count from the next raise, however the
// list is kept between raises.
TEST(Event, ChangesDuringARaiseCountFromTheNextRaise) {
  Event<> event;
  std::string ran;
  event.Subscribe(Key(1), [&] {
    ran += '1';
    event.Unsubscribe(Key(2));
    event.Subscribe(Key(3), [&] { ran += '3'; });
  });
  event.Subscribe(Key(2), [&] { ran += '2'; });
  event.Raise();
  EXPECT_EQ(ran, "12") << "the raise walks the list it began with";
  ran.clear();
  event.Unsubscribe(Key(1));
  event.Raise();
  EXPECT_EQ(ran, "3");
}

// A raise from inside a handler walks the list as it stands then; the outer raise keeps its own.
TEST(Event, ANestedRaiseSeesTheChangesMadeBeforeIt) {
  Event<int> event;
  std::string ran;
  event.Subscribe(Key(1), [&](int depth) {
    ran += "a" + std::to_string(depth);
    if (depth > 0) return;
    event.Subscribe(Key(2), [&](int inner) { ran += "b" + std::to_string(inner); });
    event.Raise(1);
  });
  event.Raise(0);
  EXPECT_EQ(ran, "a0a1b1");
  EXPECT_EQ(event.HandlerCount(), 2);
}

// Outside raises the list changes at once: one subscription runs once, a second equal one twice,
// and unsubscribing takes away the last equal one.
TEST(Event, EqualSubscriptionsRunOncePerSubscriptionAndLeaveFromTheEnd) {
  Event<> event;
  std::string ran;
  event.Subscribe(Key(1), [&] { ran += 'x'; });
  event.Subscribe(Key(2), [&] { ran += 'y'; });
  event.Subscribe(Key(1), [&] { ran += 'z'; });
  event.Unsubscribe(Key(1));
  event.Raise();
  EXPECT_EQ(ran, "xy");
  event.Unsubscribe(Key(1));
  event.Unsubscribe(Key(2));
  event.Unsubscribe(Key(2));  // no longer there: nothing happens
  EXPECT_EQ(event.HandlerCount(), 0);
  EXPECT_FALSE(event.IsSubscribed(Key(1)));
}

// Heard is the first entry of the virtual table: its member pointer's bytes are those of the tag 1
// where member pointers take the Itanium layout.
struct Listener {
  virtual void Heard(int value) { heard += "m" + std::to_string(value); }
  void Counted(int value) { heard += "c" + std::to_string(value); }
  std::string heard;
};

// A key is its object, its operation's bytes and their type. A member handler hears the raise's
// arguments; a tag and a member pointer that share their bytes are still different handlers.
TEST(Event, MemberAndTaggedHandlersOfOneObjectAreToldApart) {
  Event<int> event;
  Listener listener;
  const HandlerKey tagged = HandlerKey::Tagged(&listener, 1);
  event.Subscribe(&listener, &Listener::Heard);
  event.Subscribe(tagged, [&](int value) { listener.heard += "t" + std::to_string(value); });
  event.Subscribe(&listener, &Listener::Counted);
  event.Raise(4);
  EXPECT_EQ(listener.heard, "m4t4c4");

  listener.heard.clear();
  event.Unsubscribe(tagged);
  event.Unsubscribe(&listener, &Listener::Counted);
  event.Raise(5);
  EXPECT_EQ(listener.heard, "m5");
  EXPECT_TRUE(event.IsSubscribed(HandlerKey::Member(&listener, &Listener::Heard)));
  EXPECT_FALSE(event.IsSubscribed(tagged));
}

}  // namespace
