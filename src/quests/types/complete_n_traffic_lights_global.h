/*
 * Adds each fall's traffic light count for the current road to a progress kept from run to run.
 */
#pragma once

#include "quests/types/measured_quest.h"

namespace Quests::Types {

class CompleteNTrafficLightsGlobal final
    : public MeasuredQuest<QuestType::CompleteNTrafficLightsGlobal, Scope::AcrossRuns,
                           AddFromFall<&Fall::TrafficLightCountCurrentRoad>> {
 public:
  using MeasuredQuest::MeasuredQuest;
};

}  // namespace Quests::Types
