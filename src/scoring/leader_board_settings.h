#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a run's score stands among all players, without a server: a fixed table from score
// thresholds to the share of players beaten, and encouragement for scores below the table.
struct LeaderBoardSettings {
  static constexpr const char* StartString = "you beat ";
  static constexpr const char* EndString = "% of players";

  // Ascending.
  std::vector<int> scoreThresholds;
  // The share of players beaten at each threshold; as many as there are thresholds.
  std::vector<std::uint8_t> percents;
  // At least one.
  std::vector<std::string> encouragingPhrases;

  // The line for the highest threshold the score reaches, or a random phrase below them all.
  std::string GetPercentOfTop(int score) const;
};
