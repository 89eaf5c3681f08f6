/*
 * Adds each fall's current-road score to a progress that is kept from run to run.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class GetNPointsGlobal final
    : public MeasuredQuest<QuestType::GetNPointsGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::PlayerScoreCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
