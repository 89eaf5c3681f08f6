/*
 * Adds GreenTapsCurrentRoad from a fall, in the PerRun scope; the counting itself is left to
 * MeasuredQuest.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNGreenTaps final
    : public MeasuredQuest<QuestType::CompleteNGreenTaps, Scope::PerRun,
                           AddFromFall<&Fall::GreenTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
