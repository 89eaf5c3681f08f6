/*
 * Adds each fall's dangeroad taps to the progress, which starts over at every run start.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsDangeroad final
    : public MeasuredQuest<QuestType::CompleteNTapsDangeroad, Scope::PerRun,
                           AddFromFall<&Fall::DangeroadTaps>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
