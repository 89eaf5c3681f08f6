/*
 * Holds a chosen seed in static state until the next take moves it into the current one.
 */
#include "core/road_seed.h"

#include <optional>

#include "platform/random.h"

namespace {

std::optional<std::uint64_t> chosen;
std::uint64_t current = 0;

}  // namespace

void RoadSeed::ChooseForNextRoad(std::uint64_t seed) { chosen = seed; }

std::uint64_t RoadSeed::TakeForNewRoad() {
  if (chosen) {
    current = *chosen;
    chosen.reset();
  } else {
    // Drawn in its own statement, as operand order within one expression is unspecified and could
    // swap the halves.
    const std::uint64_t high = Engine::Random::NextBits();
    current = (high << 32) | Engine::Random::NextBits();
  }
  return current;
}

std::uint64_t RoadSeed::OfCurrentRoad() { return current; }
