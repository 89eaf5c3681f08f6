/*
 * Counts every fall as one, whatever happened in it, and keeps the count across runs.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class FallNTimesGlobal final
    : public MeasuredQuest<QuestType::FallNTimesGlobal, Scope::AcrossRuns, CountFalls> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
