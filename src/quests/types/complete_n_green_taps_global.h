/*
 * Uses the same measure as CompleteNGreenTaps, GreenTapsCurrentRoad from a fall, but in the
 * AcrossRuns scope.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNGreenTapsGlobal final
    : public MeasuredQuest<QuestType::CompleteNGreenTapsGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::GreenTapsCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
