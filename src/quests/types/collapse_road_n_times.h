/*
 * Adds ImperfectTapsCurrentRoad from a fall, in the PerRun scope; the counting itself is left to
 * MeasuredQuest.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CollapseRoadNTimes final
    : public MeasuredQuest<QuestType::CollapseRoadNTimes, Scope::PerRun,
                           AddFromFall<&Fall::ImperfectTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
