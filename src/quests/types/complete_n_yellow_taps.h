/*
 * Adds each fall's yellow taps on the current road to progress that every run start resets.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNYellowTaps final
    : public MeasuredQuest<QuestType::CompleteNYellowTaps, Scope::PerRun,
                           AddFromFall<&Fall::YellowTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
