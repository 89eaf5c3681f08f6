#pragma once

#include <cstdint>

#include "core/event_args.h"

// How a quest type turns one event into progress. Each step names the hub event it hears
// (Event) and the progress after it (Next); a step may also say when the goal is reached
// (Reached), which otherwise is progress >= goal after every event, also one that added nothing.
// Steps are data rather than classes, so the quest code that takes them is written once for all
// the types, not once per type.
namespace Quests::Types {

using Fall = EventArgs::PlayerLosingArgs;

// The hub events a quest's progress comes from.
enum class HeardEvent { Fall, RunStart, Purchase };

struct ProgressStep {
  HeardEvent Event;
  // The fall's record when the step hears falls, nullptr otherwise: which character was bought,
  // and for how much, never counts.
  std::int32_t (*Next)(std::int32_t progress, const Fall* fall);
  bool (*Reached)(std::int32_t progress, std::int32_t goal, const Fall* fall) = nullptr;
};

// Adds one of the fall's counts. The record's current-road counts cover the play since the run
// began or since its revive, so adding them over both falls of a revived run counts nothing twice.
template <int (Fall::*Count)() const>
inline constexpr ProgressStep AddFromFall{
    .Event = HeardEvent::Fall,
    .Next = [](std::int32_t progress, const Fall* fall) {
      return EventArgs::Detail::WrappingSum(progress, (fall->*Count)());
    }};

// Takes one of the fall's streaks in place of the progress: the record already holds the run's
// longest, and a revived run's second fall speaks for the whole run, even with a shorter one.
template <int (Fall::*Streak)() const>
inline constexpr ProgressStep StreakFromFall{
    .Event = HeardEvent::Fall,
    .Next = [](std::int32_t /*progress*/, const Fall* fall) -> std::int32_t { return (fall->*Streak)(); }};

inline constexpr ProgressStep CountFalls{
    .Event = HeardEvent::Fall,
    .Next = [](std::int32_t progress, const Fall* /*fall*/) { return EventArgs::Detail::WrappingSum(progress, 1); }};

// Counts the falls whose record has the flag set.
template <bool (Fall::*Flag)() const>
inline constexpr ProgressStep CountFallsWith{
    .Event = HeardEvent::Fall,
    .Next = [](std::int32_t progress, const Fall* fall) {
      return (fall->*Flag)() ? EventArgs::Detail::WrappingSum(progress, 1) : progress;
    }};

inline constexpr ProgressStep CountRunStarts{
    .Event = HeardEvent::RunStart,
    .Next = [](std::int32_t progress, const Fall* /*none*/) { return EventArgs::Detail::WrappingSum(progress, 1); }};

inline constexpr ProgressStep CountPurchases{
    .Event = HeardEvent::Purchase,
    .Next = [](std::int32_t progress, const Fall* /*none*/) { return EventArgs::Detail::WrappingSum(progress, 1); }};

// One run that beats the best score is the whole feat, whatever the goal says; a run that does
// not beat it changes nothing, not even for a goal already reached.
inline constexpr ProgressStep BeatTheBestScore{
    .Event = HeardEvent::Fall,
    .Next = [](std::int32_t progress, const Fall* fall) {
      return fall->IsBestScoreBeaten() ? EventArgs::Detail::WrappingSum(progress, 1) : progress;
    },
    .Reached = [](std::int32_t /*progress*/, std::int32_t /*goal*/, const Fall* fall) {
      return fall->IsBestScoreBeaten();
    }};

}  // namespace Quests::Types
