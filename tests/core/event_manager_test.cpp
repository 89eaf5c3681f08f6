/*
 * Tests the hub through which the game's events pass: handlers subscribe to its lists, and its
 * On... methods raise them. Handlers here write names into a shared journal, which each test takes
 * and compares, so both the order of calls and any stray call show up. The fixture loads a scene
 * that creates a hub each time, which lets the tests see what a reload or a removed hub does to
 * listeners. Compile-time checks cover the two events that outside code must not raise by itself.
 */
#include "core/event_manager.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/event_args.h"
#include "support/world_fixture.h"

namespace {

using Engine::HandlerKey;
using Steps = std::vector<std::string>;

// Access is checked as part of the requires expression, so a Raise that is not accessible from
// here makes the concept false instead of stopping the build.
template <class List, class... Args>
concept RaisableFromOutside = requires(const List& list, Args... args) { list.Raise(args...); };
// The positive case guards the two below: a concept that was false for everything would let them
// pass.
static_assert(RaisableFromOutside<Engine::Event<int>, int>, "a plain event can be raised by anyone");
static_assert(!RaisableFromOutside<decltype(EventManager::SessionEnded), const EventArgs::SessionEndedArgs&>,
              "SessionEnded is raised only as the second half of OnSessionEnd");
static_assert(!RaisableFromOutside<decltype(EventManager::SkinPurchased), const std::string&, int>,
              "SkinPurchased is raised only as the second half of OnSkinPurchase");

// A listener of the kind the game has: an object whose operations are the handlers.
struct Listener {
  // A reference, so several listeners write into one journal and their relative order is kept.
  Steps& journal;
  std::string name;
  void Note() { journal.push_back(name); }
};

// The scene that every run loads: the hub first, then a scene-bound object that a reload replaces.
class EventManagerTest : public Testing::WorldTest {
 protected:
  Steps journal;
  int loads = 0;

  void SetUp() override {
    // The builder runs again on each load, and the counter gives each load's scenery its own name:
    // Scenery1, then Scenery2.
    world.RegisterScene("Game", [this](Engine::World& w) {
      ++loads;
      w.CreateObject("EventManager").AddComponent<EventManager>();
      w.CreateObject("Scenery" + std::to_string(loads));
    });
    // This first load takes effect at once, as the next line finds the hub without a frame having
    // run.
    world.LoadScene("Game");
    ASSERT_NE(EventManager::Instance(), nullptr);
  }

  EventManager& Hub() { return *EventManager::Instance(); }

  // Notes `name` whenever the list is raised, whatever it carries.
  template <class... Args>
  void Hear(Engine::EventList<EventManager, Args...>& list, const std::string& name, int tag = 0) {
    // The tag only matters when one handler must be removed without its neighbours. Subscribing
    // twice to a list under the same tag adds two handlers, and both run.
    list.Subscribe(HandlerKey::Tagged(this, tag), [this, name](Args...) { journal.push_back(name); });
  }

  // Empties the journal as it returns it, so the next check sees only what came after.
  Steps Take() { return std::exchange(journal, {}); }

  int HubObjects() const {
    int count = 0;
    // Only root objects are looked at; each comparison adds 0 or 1.
    for (Engine::SceneObject* root : world.RootObjects()) count += root->Name() == "EventManager";
    return count;
  }
};

TEST_F(EventManagerTest, EveryRaiseReachesItsOwnEventsOnly) {
  EventManager& hub = Hub();
  Hear(hub.ApplicationStarted, "ApplicationStarted");
  Hear(hub.SessionStart, "SessionStart");
  Hear(hub.SceneLoaded, "SceneLoaded");
  Hear(hub.PlayerLosing, "PlayerLosing");
  Hear(hub.SessionEnd, "SessionEnd");
  Hear(hub.SessionEnded, "SessionEnded");
  Hear(hub.PostGamePopupShown, "PostGamePopupShown");
  Hear(hub.PostGamePopupTransitionStart, "PostGamePopupTransitionStart");
  Hear(hub.ReturnToMenu, "ReturnToMenu");
  Hear(hub.MarketOpen, "MarketOpen");
  Hear(hub.MarketClose, "MarketClose");
  Hear(hub.MarketPlaceClick, "MarketPlaceClick");
  Hear(hub.ButtonClicked, "ButtonClicked");
  Hear(hub.CoinsChanged, "CoinsChanged");
  Hear(hub.SkinPurchase, "SkinPurchase");
  Hear(hub.SkinPurchased, "SkinPurchased");
  Hear(hub.QuestClaim, "QuestClaim");
  Hear(hub.DangeroadCreated, "DangeroadCreated");
  Hear(hub.Revive, "Revive");

  // The hub only hands these on, so an address that stands in for them is enough.
  alignas(std::max_align_t) unsigned char standIn[64] = {};
  auto& place = *reinterpret_cast<MarketPlace*>(standIn);
  auto& quest = *reinterpret_cast<Quests::Quest*>(standIn);
  auto* screen = reinterpret_cast<PopupScreen*>(standIn);
  const EventArgs::PlayerLosingArgs losing({});

  struct Case {
    std::function<void(EventManager&)> raise;
    Steps heard;
  };
  const Case cases[] = {
      {[](EventManager& h) { h.OnApplicationStarted(); }, {"ApplicationStarted"}},
      {[](EventManager& h) { h.OnSessionStart(); }, {"SessionStart"}},
      {[&](EventManager& h) { h.OnPlayerLosing(losing); }, {"PlayerLosing"}},
      {[](EventManager& h) { h.OnSessionEnd({1, 2, 3}); }, {"SessionEnd", "SessionEnded"}},
      {[](EventManager& h) { h.OnPostGamePopupShown(); }, {"PostGamePopupShown"}},
      {[](EventManager& h) { h.OnPostGamePopupTransitionStart(); }, {"PostGamePopupTransitionStart"}},
      {[](EventManager& h) { h.OnReturnToMenu(); }, {"ReturnToMenu"}},
      {[&](EventManager& h) { h.OnMarketOpen(screen); }, {"MarketOpen"}},
      {[](EventManager& h) { h.OnMarketClose(); }, {"MarketClose"}},
      {[&](EventManager& h) { h.OnMarketPlaceClick(place); }, {"MarketPlaceClick"}},
      {[](EventManager& h) { h.OnButtonClicked(); }, {"ButtonClicked"}},
      {[](EventManager& h) { h.OnCoinsChanged(); }, {"CoinsChanged"}},
      {[](EventManager& h) { h.OnSkinPurchase("x", 10); }, {"SkinPurchase", "SkinPurchased"}},
      {[&](EventManager& h) { h.OnQuestClaim(quest); }, {"QuestClaim"}},
      {[](EventManager& h) { h.OnDangeroadCreated(); }, {"DangeroadCreated"}},
      {[](EventManager& h) { h.OnRevive(); }, {"Revive"}},
  };
  // With a listener on each list above, a raise that leaked into another event would add a name.
  // SceneLoaded has a listener but no case here, so it has to stay silent throughout.
  for (const Case& c : cases) {
    c.raise(hub);
    EXPECT_EQ(Take(), c.heard);
  }
  // The market was opened with a non-null screen, so not even that call may warn.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventManagerTest, SessionEndReachesEverySessionEndHandlerBeforeSessionEndedGetsTheRecord) {
  EventManager& hub = Hub();
  std::vector<const EventArgs::SessionEndedArgs*> received;
  auto ended = [&](const std::string& name) {
    // The name is captured by value because the outer lambda's parameter is gone once it returns;
    // the journal and the list of pointers outlive the handler's calls.
    return [&, name](const EventArgs::SessionEndedArgs& args) {
      journal.push_back(name);
      received.push_back(&args);
    };
  };
  // Subscribed interleaved: the order across the two events must come from the hub.
  hub.SessionEnded.Subscribe(HandlerKey::Tagged(this, 1), ended("SessionEnded.a"));
  Hear(hub.SessionEnd, "SessionEnd.a");
  hub.SessionEnded.Subscribe(HandlerKey::Tagged(this, 2), ended("SessionEnded.b"));
  Hear(hub.SessionEnd, "SessionEnd.b");

  const EventArgs::SessionEndedArgs record(120, 7, 4);
  hub.OnSessionEnd(record);
  EXPECT_EQ(Take(), (Steps{"SessionEnd.a", "SessionEnd.b", "SessionEnded.a", "SessionEnded.b"}));
  // Addresses are compared, not contents: both handlers must be given the caller's own record, not
  // a copy.
  EXPECT_EQ(received, (std::vector<const EventArgs::SessionEndedArgs*>{&record, &record}));
}

TEST_F(EventManagerTest, SkinPurchaseThenSkinPurchasedWithTheSameValues) {
  EventManager& hub = Hub();
  auto note = [this](const char* event) {
    return [this, event](const std::string& name, int price) {
      journal.push_back(std::string(event) + " " + name + " " + std::to_string(price));
    };
  };
  std::string name = "x";
  // The second half is subscribed first, so the expected order cannot come from the order of
  // subscription.
  hub.SkinPurchased.Subscribe(HandlerKey::Tagged(this, 0), note("SkinPurchased"));
  hub.SkinPurchase.Subscribe(HandlerKey::Tagged(this, 0), note("SkinPurchase"));
  // A handler that changes what the caller passed must not change what the second half hears.
  hub.SkinPurchase.Subscribe(HandlerKey::Tagged(this, 1), [&](const std::string&, int) { name = "changed"; });

  // The hub is handed the variable that the handler above overwrites. By the time SkinPurchased is
  // raised it holds "changed", so hearing "x" there means the hub passed on a value of its own.
  hub.OnSkinPurchase(name, 10);
  EXPECT_EQ(Take(), (Steps{"SkinPurchase x 10", "SkinPurchased x 10"}));
}

TEST_F(EventManagerTest, MarketOpenWithoutPreviousScreenWarnsOnceAndStillOpens) {
  EventManager& hub = Hub();
  std::vector<PopupScreen*> received;
  // Starts at -1 to tell a handler that never ran from one that ran before any warning was logged.
  int warningsSeenByHandler = -1;
  hub.MarketOpen.Subscribe(HandlerKey::Tagged(this, 0), [&](PopupScreen* prevPopup) {
    received.push_back(prevPopup);
    warningsSeenByHandler = log.Count(Engine::LogLevel::Warning, "Passing null as prevPopup");
  });

  hub.OnMarketOpen(nullptr);
  EXPECT_EQ(received, (std::vector<PopupScreen*>{nullptr}));
  EXPECT_EQ(warningsSeenByHandler, 1) << "the warning comes before the handlers";
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogCapture::Line>{{Engine::LogLevel::Warning, "Passing null as prevPopup"}}));

  // Without this the first call's warning would still be in the log when the last check wants it
  // empty.
  log.Clear();
  int standIn = 0;  // never read through; any real address will do
  auto* screen = reinterpret_cast<PopupScreen*>(&standIn);
  hub.OnMarketOpen(screen);
  EXPECT_EQ(received.back(), screen);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventManagerTest, ReloadKeepsTheFirstHubAndItsListeners) {
  // Kept to compare identity: after a reload the instance must be this same object, not an equal
  // new one.
  EventManager* first = &Hub();
  Hear(first->Revive, "Revive");
  Hear(first->SceneLoaded, "SceneLoaded");
  RunFrames(1);

  for (int reload = 1; reload <= 2; ++reload) {
    world.LoadScene("Game");
    RunFrames(1);
    EXPECT_EQ(EventManager::Instance(), first);
    EXPECT_EQ(HubObjects(), 1) << "the reload's own hub removed itself";
    EXPECT_EQ(Take(), Steps{"SceneLoaded"}) << "once per load, from the first hub alone";
  }
  EXPECT_TRUE(first->Object().SurvivesReload());
  // The set-up made load 1 and the loop loads 2 and 3, so only the last scenery may remain.
  EXPECT_EQ(world.FindObject("Scenery1"), nullptr);
  EXPECT_NE(world.FindObject("Scenery3"), nullptr);

  // The subscription made before the reloads is still there, neither lost nor doubled.
  EXPECT_EQ(first->Revive.HandlerCount(), 1);
  first->OnRevive();
  EXPECT_EQ(Take(), Steps{"Revive"});
}

TEST_F(EventManagerTest, HandlerRemovedDuringARaiseStillRunsInItButNotTheNext) {
  // The ads manager's pattern: every load adds a one-shot SessionStart handler, which its own
  // earlier SessionStart handler removes again.
  struct Ads {
    EventManager& hub;
    Steps& journal;
    void OnSceneLoaded() { hub.SessionStart.Subscribe(this, &Ads::ShowAds); }
    void OnSessionStart() {
      journal.push_back("OnSessionStart");
      // Runs while SessionStart is being raised, with ShowAds later in the same list. The raise
      // under way must still reach ShowAds; only the next one goes without it.
      hub.SessionStart.Unsubscribe(this, &Ads::ShowAds);
    }
    void ShowAds() { journal.push_back("ShowAds"); }
  } ads{Hub(), journal};
  Hub().SceneLoaded.Subscribe(&ads, &Ads::OnSceneLoaded);
  Hub().SessionStart.Subscribe(&ads, &Ads::OnSessionStart);

  world.LoadScene("Game");
  RunFrames(1);  // a reload asked for between frames happens as the next one starts
  Hub().OnSessionStart();
  EXPECT_EQ(Take(), (Steps{"OnSessionStart", "ShowAds"}));
  Hub().OnSessionStart();
  EXPECT_EQ(Take(), (Steps{"OnSessionStart"}));

  // The earlier ShowAds was removed, so this load adds exactly one again and the journal matches
  // the first round.
  world.LoadScene("Game");
  RunFrames(1);
  Hub().OnSessionStart();
  EXPECT_EQ(Take(), (Steps{"OnSessionStart", "ShowAds"}));
}

TEST_F(EventManagerTest, DuplicateSubscriptionsRunPerSubscriptionAndUnsubscribeTakesTheLast) {
  EventManager& hub = Hub();
  Listener a{journal, "a"}, b{journal, "b"};
  hub.Revive.Subscribe(&a, &Listener::Note);
  hub.Revive.Subscribe(&b, &Listener::Note);
  hub.Revive.Subscribe(&a, &Listener::Note);

  struct Step {
    // Null means raise without removing anything first.
    Listener* unsubscribe;
    Steps heard;
  };
  const Step steps[] = {
      {nullptr, {"a", "b", "a"}},
      {&a, {"a", "b"}},  // the later of a's two goes
      {&a, {"b"}},
      {&a, {"b"}},  // nothing left of a: no change
      {&b, {}},
  };
  // The steps share one hub and build on each other, so their order matters: a, b, a loses its
  // last a, then the other, and then a further removal finds nothing to take.
  for (const Step& step : steps) {
    if (step.unsubscribe) hub.Revive.Unsubscribe(step.unsubscribe, &Listener::Note);
    hub.OnRevive();
    EXPECT_EQ(Take(), step.heard);
  }
}

TEST_F(EventManagerTest, AThrowingHandlerStopsTheRaiseAndTheRestOfTheAnnouncement) {
  EventManager& hub = Hub();
  Hear(hub.SessionEnd, "SessionEnd.a");
  // The key is kept so this handler alone can be removed later; its neighbours use tags 0 and 2.
  const HandlerKey thrower = HandlerKey::Tagged(this, 1);
  hub.SessionEnd.Subscribe(thrower, [] { throw std::runtime_error("broken listener"); });
  Hear(hub.SessionEnd, "SessionEnd.b", 2);
  Hear(hub.SessionEnded, "SessionEnded");

  EXPECT_THROW(hub.OnSessionEnd({1, 1, 1}), std::runtime_error);
  // The handler before the throw has run; the one after it and the whole SessionEnded half have
  // not.
  EXPECT_EQ(Take(), Steps{"SessionEnd.a"});

  hub.SessionEnd.Unsubscribe(thrower);
  // The exception must leave the lists usable: once the thrower is gone, a new raise runs in full.
  hub.OnSessionEnd({1, 1, 1});
  EXPECT_EQ(Take(), (Steps{"SessionEnd.a", "SessionEnd.b", "SessionEnded"}));
}

TEST_F(EventManagerTest, ARemovedHubLeavesNothingBehindForTheNextOne) {
  world.Destroy(Hub().Object());
  // The removal is checked only after a frame has run.
  RunFrames(1);
  EXPECT_EQ(EventManager::Instance(), nullptr);
  EXPECT_EQ(world.SceneLoaded.HandlerCount(), 0) << "a notice to a hub that is gone would dangle";

  world.LoadScene("Game");
  RunFrames(1);
  ASSERT_NE(EventManager::Instance(), nullptr);
  // The new hub listens to the world's scene loads once, with nothing left over from the old one.
  EXPECT_EQ(world.SceneLoaded.HandlerCount(), 1);
}

}  // namespace
