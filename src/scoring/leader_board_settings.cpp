#include "scoring/leader_board_settings.h"

#include <algorithm>
#include <cstddef>

#include "platform/log.h"
#include "platform/random.h"

std::string LeaderBoardSettings::GetPercentOfTop(int score) const {
  if constexpr (Engine::IsDevelopmentBuild()) {
    if (scoreThresholds.empty() || percents.empty())
      Engine::Log::Warning("scoreThresholds or percents array sizes are 0");
    if (scoreThresholds.size() != percents.size())
      Engine::Log::Warning("scoreThresholds and percents array sizes are different");
    if (encouragingPhrases.empty()) Engine::Log::Warning("encouragingPhrases array size is 0");
  }

  // Walked from the top so that the highest threshold reached wins. Only indices present in both
  // lists count: a table the checks above complained about must still not read past its end.
  const std::size_t usable = std::min(scoreThresholds.size(), percents.size());
  for (std::size_t i = usable; i-- > 0;)
    if (score >= scoreThresholds[i]) return StartString + std::to_string(percents[i]) + EndString;

  if (encouragingPhrases.empty()) return {};
  const int pick = Engine::Random::Range(0, static_cast<int>(encouragingPhrases.size()));
  return encouragingPhrases[static_cast<std::size_t>(pick)];
}
