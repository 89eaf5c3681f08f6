/*
 * Counts every run start as one and keeps the count from run to run.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class PlayNTimesGlobal final
    : public MeasuredQuest<QuestType::PlayNTimesGlobal, Scope::AcrossRuns, CountRunStarts> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
