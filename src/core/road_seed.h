#pragma once

#include <cstdint>

// Where a scene's road comes from. The road's shuffles draw from a stream of their own, seeded
// once per scene, so a road can be laid again from its seed alone (a replay, the day's road)
// whatever else the game draws meanwhile.
class RoadSeed {
 public:
  // The next scene's road is laid from this seed instead of a fresh one.
  static void ChooseForNextRoad(std::uint64_t seed);
  // At a scene's start: the chosen seed, used once, or else one drawn from the shared generator.
  static std::uint64_t TakeForNewRoad();
  // The seed the current scene's road was laid from.
  static std::uint64_t OfCurrentRoad();
};
