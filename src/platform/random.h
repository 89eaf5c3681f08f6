#pragma once

#include <cstdint>

namespace Engine {

// The one random generator the whole game draws from, so that a seed given on the command line
// makes a run repeatable. The generator and the mapping to ranges are our own, so the same seed
// gives the same numbers on every compiler and on the web build.
namespace Random {

void Seed(std::uint64_t seed);

// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive], both ends reachable.
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1], both ends reachable.
float Value();
// Standard normal draw (mean 0, spread 1).
double Normal();

// Raw 32 random bits.
std::uint32_t NextBits();

}  // namespace Random
}  // namespace Engine
