#include "platform/random.h"

#include <cmath>

namespace Engine::Random {

namespace {

// PCG32 (XSH RR): small state, good statistics, fully specified output.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  static constexpr std::uint64_t increment = 0xda3e39cb94b95bdbULL;

  std::uint32_t Next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
};

Pcg32& Generator() {
  static Pcg32 generator;
  return generator;
}

}  // namespace

void Seed(std::uint64_t seed) {
  Pcg32& g = Generator();
  g.state = 0;
  g.Next();
  g.state += seed;
  g.Next();
}

std::uint32_t NextBits() { return Generator().Next(); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely (Lemire's nearly-divisionless method).
  std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextBits()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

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
