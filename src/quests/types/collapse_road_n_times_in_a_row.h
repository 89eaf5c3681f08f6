/*
 * Measures a streak, ImperfectTapsMaxStreak from a fall, where CollapseRoadNTimes adds up a count;
 * both are PerRun.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CollapseRoadNTimesInARow final
    : public MeasuredQuest<QuestType::CollapseRoadNTimesInARow, Scope::PerRun,
                           StreakFromFall<&Fall::ImperfectTapsMaxStreak>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
