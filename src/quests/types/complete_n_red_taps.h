/*
 * Adds each fall's red taps on the current road to progress that every run start resets.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNRedTaps final
    : public MeasuredQuest<QuestType::CompleteNRedTaps, Scope::PerRun,
                           AddFromFall<&Fall::RedTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
