/*
 * Gathers the quest classes and lists them as one compile-time type, AllTypes. Code that has to
 * treat each quest type alike can unpack the list instead of naming the classes itself. The list
 * has 24 entries, one for each QuestType except Unset and the unused number 5. An entry's position
 * is therefore not its number: CompleteNGreenTapsGlobal is the fifth entry but has number 6.
 */
#pragma once

#include "quests/types/get_n_points.h"
#include "quests/types/get_n_points_global.h"
#include "quests/types/complete_n_taps.h"
#include "quests/types/complete_n_taps_global.h"
#include "quests/types/complete_n_green_taps_global.h"
#include "quests/types/complete_n_green_taps_in_a_row.h"
#include "quests/types/complete_n_taps_hypermode.h"
#include "quests/types/complete_n_taps_hypermode_global.h"
#include "quests/types/complete_n_taps_hypermode_in_a_row.h"
#include "quests/types/complete_n_taps_dangeroad.h"
#include "quests/types/complete_n_taps_dangeroad_global.h"
#include "quests/types/complete_n_taps_dangeroad_in_a_row.h"
#include "quests/types/collapse_road_n_times.h"
#include "quests/types/collapse_road_n_times_global.h"
#include "quests/types/collapse_road_n_times_in_a_row.h"
#include "quests/types/play_n_times_global.h"
#include "quests/types/fall_n_times_global.h"
#include "quests/types/create_n_dangeroads_global.h"
#include "quests/types/beat_best_score.h"
#include "quests/types/unblock_skin.h"
#include "quests/types/complete_n_green_taps.h"
#include "quests/types/complete_n_yellow_taps.h"
#include "quests/types/complete_n_red_taps.h"
#include "quests/types/complete_n_traffic_lights_global.h"

namespace Quests::Types {

// Carries its types in the template parameters alone and has no data. A template that takes a
// TypeList<Types...> can deduce the pack and expand it, without an object of a quest class being
// made.
template <class... Types>
struct TypeList {};

// Every quest type that can be built, in the order of their numbers.
using AllTypes = TypeList<
    GetNPoints,
    GetNPointsGlobal,
    CompleteNTaps,
    CompleteNTapsGlobal,
    CompleteNGreenTapsGlobal,
    CompleteNGreenTapsInARow,
    CompleteNTapsHypermode,
    CompleteNTapsHypermodeGlobal,
    CompleteNTapsHypermodeInARow,
    CompleteNTapsDangeroad,
    CompleteNTapsDangeroadGlobal,
    CompleteNTapsDangeroadInARow,
    CollapseRoadNTimes,
    CollapseRoadNTimesGlobal,
    CollapseRoadNTimesInARow,
    PlayNTimesGlobal,
    FallNTimesGlobal,
    CreateNDangeroadsGlobal,
    BeatBestScore,
    UnblockSkin,
    CompleteNGreenTaps,
    CompleteNYellowTaps,
    CompleteNRedTaps,
    CompleteNTrafficLightsGlobal>;

}  // namespace Quests::Types
