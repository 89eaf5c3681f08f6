/*
 * Takes the fall's longest hypermode tap streak as the progress instead of adding it; run starts
 * reset it.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsHypermodeInARow final
    : public MeasuredQuest<QuestType::CompleteNTapsHypermodeInARow, Scope::PerRun,
                           StreakFromFall<&Fall::HyperModeTapsMaxStreak>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
