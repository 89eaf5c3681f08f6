#pragma once

#include <cstdint>

namespace Engine {

// A random stream of its own, apart from the game's shared generator: drawing from it never
// shifts what a seeded run draws, so sounds can vary without changing the game. PCG32, like the
// shared one, so it gives the same numbers on every compiler.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed) {
    Next();
    state += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + Increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
  // In [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    const float unit = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
  }

 private:
  static constexpr std::uint64_t Increment = 0xda3e39cb94b95bdbULL;
  std::uint64_t state = 0;
};

}  // namespace Engine
