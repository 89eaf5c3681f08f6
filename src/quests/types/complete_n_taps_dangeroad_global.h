/*
 * Adds each fall's dangeroad taps to a progress that no run start resets, so runs add up.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsDangeroadGlobal final
    : public MeasuredQuest<QuestType::CompleteNTapsDangeroadGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::DangeroadTaps>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
