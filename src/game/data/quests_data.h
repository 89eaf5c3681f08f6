#pragma once

#include <string_view>

#include "quests/data/slot_quest_data.h"

namespace Game {

inline constexpr const char* QuestsFile = "quests.json";

// The quest templates of the three slots; `file` is how complaints name it.
Quests::Data::SlotsQuestDatas ReadQuestsData(std::string_view text, std::string_view file);

}  // namespace Game
