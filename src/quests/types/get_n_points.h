/*
 * Adds each fall's current-road score to progress that every run start resets.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class GetNPoints final
    : public MeasuredQuest<QuestType::GetNPoints, Scope::PerRun, AddFromFall<&Fall::PlayerScoreCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
