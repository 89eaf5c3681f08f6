/*
 * Drives quests through a bare event hub, with no road or runner. A test makes a quest with New or
 * Restored and hands Happenings to Raise, which calls the matching hub method; the quest reacts
 * through the handlers it registered there. The handler counts then tell whether a quest listens,
 * and to which events. The try number is kept apart from the hub, in the world's app state, and
 * SetTry changes it there.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/try_counter.h"
#include "quests/quest.h"
#include "quests/quest_factory.h"
#include "quests/quest_type.h"
#include "support/world_fixture.h"

namespace Testing {

// A fall's record with every count named, so a case writes only the counts it is about.
struct FallRecord {
  // Everything defaults to zero or false, so {.green = 7, .yellow = 2} is a fall with seven green
  // taps, two yellow ones and nothing else. Designated initializers must follow the declaration
  // order, so moving a field breaks the cases that name several.
  bool isRevived = false;
  int score = 0;
  int imperfectMaxStreak = 0;
  int greenMaxStreak = 0;
  bool dangeroadCreated = false;
  int dangeroadTaps = 0;
  int dangeroadMaxStreak = 0;
  int hypermodeTaps = 0;
  int hypermodeMaxStreak = 0;
  bool bestScoreBeaten = false;
  int green = 0;
  int yellow = 0;
  int red = 0;
  int trafficLights = 0;

  // The initializers follow the order of the target's fields, not of those above: there the
  // dangeroad flag comes after the two dangeroad counts.
  EventArgs::PlayerLosingArgs Args() const {
    return EventArgs::PlayerLosingArgs({.isRevived = isRevived,
                                        .playerScoreCurrentRoad = score,
                                        .imperfectTapsMaxStreak = imperfectMaxStreak,
                                        .greenTapsMaxStreak = greenMaxStreak,
                                        .dangeroadTaps = dangeroadTaps,
                                        .dangeroadTapsMaxStreak = dangeroadMaxStreak,
                                        .wasDangeroadCreated = dangeroadCreated,
                                        .hyperModeTaps = hypermodeTaps,
                                        .hyperModeTapsMaxStreak = hypermodeMaxStreak,
                                        .isBestScoreBeaten = bestScoreBeaten,
                                        .greenTapsCurrentRoad = green,
                                        .yellowTapsCurrentRoad = yellow,
                                        .redTapsCurrentRoad = red,
                                        .trafficLightCountCurrentRoad = trafficLights});
  }
};

// What a quest can hear: a fall, the start of a run, a character bought.
struct Happening {
  enum Kind { Fall, RunStart, Purchase } kind;
  // Read by Raise only for a Fall; the other kinds carry an unused default record.
  FallRecord record{};
};
inline Happening FallOf(FallRecord record) { return {Happening::Fall, record}; }
inline const Happening RunStart{Happening::RunStart};
inline const Happening Purchase{Happening::Purchase};

// The hub alone, with the try counter the quests read, and the quests' events raised through it.
class QuestTest : public WorldTest {
 protected:
  EventManager* hub = nullptr;

  void SetUp() override {
    // The hub exists only once this has run, so a derived fixture that overrides SetUp has to call
    // this one before it raises or counts anything.
    world.Build([this] { hub = &world.CreateObject("EventManager").AddComponent<EventManager>(); });
  }

  void SetTry(std::int32_t number) { world.AppState<TryCounter>().lastStartedTryNumber = number; }

  // Goes through the hub and not to a quest directly, so a quest that has not registered, or has
  // deregistered, hears nothing.
  void Raise(const Happening& happening) {
    switch (happening.kind) {
      case Happening::Fall: hub->OnPlayerLosing(happening.record.Args()); break;
      case Happening::RunStart: hub->OnSessionStart(); break;
      case Happening::Purchase: hub->OnSkinPurchase("Robot", 300); break;
    }
  }

  static std::unique_ptr<Quests::Quest> New(Quests::QuestType type, std::int32_t goal, std::int32_t reward = 10) {
    return Quests::QuestFactory::Create(
        {.QuestType = type, .Cycle = 1, .Description = "quest", .Goal = goal, .Reward = reward});
  }
  // Progress and flags are passed on as given, without being matched: a goal of 5 with progress 5
  // is still handed over as not completed unless the caller says so.
  static std::unique_ptr<Quests::Quest> Restored(Quests::QuestType type, std::int32_t goal, std::int32_t progress,
                                                 bool completed = false, bool claimed = false,
                                                 std::int32_t reward = 10) {
    return Quests::QuestFactory::Restore({.QuestType = type,
                                          .Cycle = 1,
                                          .Description = "quest",
                                          .Goal = goal,
                                          .Reward = reward,
                                          .CurrentProgress = progress,
                                          .IsCompleted = completed,
                                          .IsClaimed = claimed,
                                          .CreationTryNumber = 1});
  }

  // The defaulted comparison lets a test check all three counts at once.
  struct Handlers {
    int playerLosing = 0;
    int sessionStart = 0;
    int skinPurchase = 0;
    bool operator==(const Handlers&) const = default;
  };
  Handlers QuestEventHandlers() const {
    return {hub->PlayerLosing.HandlerCount(), hub->SessionStart.HandlerCount(), hub->SkinPurchase.HandlerCount()};
  }
  // Every list of the hub, so a quest that registered anywhere else shows up.
  int AllHandlers() const {
    const EventManager& h = *hub;
    // A sum cannot show where a change happened, and one handler added while another goes leaves
    // it unchanged; QuestEventHandlers tells the three quest events apart. A new event list of the
    // hub has to be added here to be counted.
    return h.ApplicationStarted.HandlerCount() + h.SessionStart.HandlerCount() + h.SceneLoaded.HandlerCount() +
           h.PlayerLosing.HandlerCount() + h.SessionEnd.HandlerCount() + h.SessionEnded.HandlerCount() +
           h.PostGamePopupShown.HandlerCount() + h.PostGamePopupTransitionStart.HandlerCount() +
           h.ReturnToMenu.HandlerCount() + h.MarketOpen.HandlerCount() + h.MarketClose.HandlerCount() +
           h.MarketPlaceClick.HandlerCount() + h.ButtonClicked.HandlerCount() + h.CoinsChanged.HandlerCount() +
           h.SkinPurchase.HandlerCount() + h.SkinPurchased.HandlerCount() + h.QuestClaim.HandlerCount() +
           h.DangeroadCreated.HandlerCount() + h.Revive.HandlerCount();
  }
};


}  // namespace Testing
