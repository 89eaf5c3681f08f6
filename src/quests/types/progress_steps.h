#pragma once

#include <cstdint>
#include <string>

#include "core/event_args.h"
#include "core/event_manager.h"

// How a quest type turns one event into progress. Each step names the hub event it hears
// (Event) and the progress after it (Next); a step may also say when the goal is reached
// (Reached), which otherwise is progress >= goal after every event, also one that added nothing.
namespace Quests::Types {

using Fall = EventArgs::PlayerLosingArgs;

// Adds one of the fall's counts. The record's current-road counts cover the play since the run
// began or since its revive, so adding them over both falls of a revived run counts nothing twice.
template <int (Fall::*Count)() const>
struct AddFromFall {
  static constexpr auto Event = &EventManager::PlayerLosing;
  static std::int32_t Next(std::int32_t progress, const Fall& fall) {
    return EventArgs::Detail::WrappingSum(progress, (fall.*Count)());
  }
};

// Takes one of the fall's streaks in place of the progress: the record already holds the run's
// longest, and a revived run's second fall speaks for the whole run, even with a shorter one.
template <int (Fall::*Streak)() const>
struct StreakFromFall {
  static constexpr auto Event = &EventManager::PlayerLosing;
  static std::int32_t Next(std::int32_t /*progress*/, const Fall& fall) { return (fall.*Streak)(); }
};

struct CountFalls {
  static constexpr auto Event = &EventManager::PlayerLosing;
  static std::int32_t Next(std::int32_t progress, const Fall& /*fall*/) {
    return EventArgs::Detail::WrappingSum(progress, 1);
  }
};

// Counts the falls whose record has the flag set.
template <bool (Fall::*Flag)() const>
struct CountFallsWith {
  static constexpr auto Event = &EventManager::PlayerLosing;
  static std::int32_t Next(std::int32_t progress, const Fall& fall) {
    return (fall.*Flag)() ? EventArgs::Detail::WrappingSum(progress, 1) : progress;
  }
};

struct CountRunStarts {
  static constexpr auto Event = &EventManager::SessionStart;
  static std::int32_t Next(std::int32_t progress) { return EventArgs::Detail::WrappingSum(progress, 1); }
};

// Which character was bought, and for how much, does not matter.
struct CountPurchases {
  static constexpr auto Event = &EventManager::SkinPurchase;
  static std::int32_t Next(std::int32_t progress, const std::string& /*characterName*/, int /*price*/) {
    return EventArgs::Detail::WrappingSum(progress, 1);
  }
};

// One run that beats the best score is the whole feat, whatever the goal says; a run that does
// not beat it changes nothing, not even for a goal already reached.
struct BeatTheBestScore {
  static constexpr auto Event = &EventManager::PlayerLosing;
  static std::int32_t Next(std::int32_t progress, const Fall& fall) {
    return fall.IsBestScoreBeaten() ? EventArgs::Detail::WrappingSum(progress, 1) : progress;
  }
  static bool Reached(std::int32_t /*progress*/, std::int32_t /*goal*/, const Fall& fall) {
    return fall.IsBestScoreBeaten();
  }
};

}  // namespace Quests::Types
