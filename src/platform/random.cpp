#include "platform/random.h"

#include <cmath>

#include "platform/random_stream.h"

namespace Engine::Random {

namespace {

RandomStream& Generator() {
  static RandomStream generator{0};
  return generator;
}

}  // namespace

void Seed(std::uint64_t seed) { Generator() = RandomStream(seed); }

std::uint32_t NextBits() { return Generator().Next(); }

int Range(int minInclusive, int maxExclusive) { return Generator().RangeInt(minInclusive, maxExclusive); }

float Value() {
  // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
  std::uint32_t bits = static_cast<std::uint32_t>(Range(0, (1 << 24) + 1));
  return static_cast<float>(bits) / static_cast<float>(1 << 24);
}

float Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

double Normal() {
  // Box-Muller; u1 is kept away from 0 so the logarithm is finite.
  double u1 = (static_cast<double>(NextBits()) + 1.0) / 4294967296.0;
  double u2 = static_cast<double>(NextBits()) / 4294967296.0;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

}  // namespace Engine::Random
