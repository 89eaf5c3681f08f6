/*
 * Adds each fall's total taps on the current road to progress that every run start resets.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTaps final
    : public MeasuredQuest<QuestType::CompleteNTaps, Scope::PerRun,
                           AddFromFall<&Fall::TotalTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
