/*
 * Adds each fall's hypermode taps to a progress that no run start resets, so runs add up.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTapsHypermodeGlobal final
    : public MeasuredQuest<QuestType::CompleteNTapsHypermodeGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::HyperModeTaps>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
