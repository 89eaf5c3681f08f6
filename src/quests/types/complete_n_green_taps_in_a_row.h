/*
 * Measures a streak, GreenTapsMaxStreak from a fall, where CompleteNGreenTaps adds up a count;
 * both are PerRun.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNGreenTapsInARow final
    : public MeasuredQuest<QuestType::CompleteNGreenTapsInARow, Scope::PerRun,
                           StreakFromFall<&Fall::GreenTapsMaxStreak>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
