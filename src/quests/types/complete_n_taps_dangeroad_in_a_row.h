/*
 * Takes the fall's longest dangeroad tap streak as the progress instead of adding it; run starts
 * reset it.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsDangeroadInARow final
    : public MeasuredQuest<QuestType::CompleteNTapsDangeroadInARow, Scope::PerRun,
                           StreakFromFall<&Fall::DangeroadTapsMaxStreak>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
