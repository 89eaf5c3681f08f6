/*
 * Uses the same measure as CollapseRoadNTimes, ImperfectTapsCurrentRoad from a fall, but in the
 * AcrossRuns scope.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CollapseRoadNTimesGlobal final
    : public MeasuredQuest<QuestType::CollapseRoadNTimesGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::ImperfectTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
