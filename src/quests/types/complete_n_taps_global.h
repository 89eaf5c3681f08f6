/*
 * Adds each fall's total taps on the current road to a progress kept from run to run.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsGlobal final
    : public MeasuredQuest<QuestType::CompleteNTapsGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::TotalTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
