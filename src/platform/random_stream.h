#pragma once

#include <cstdint>

namespace Engine {

// A random stream of its own: drawing from one never shifts what another gives, so sounds and
// scenery can vary, and a road can be laid again from its seed, without changing the rest of the
// game. PCG32 (XSH RR), with our own mapping to ranges, so a seed gives the same numbers on every
// compiler and on the web build.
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

  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty. Rejection
  // keeps every value equally likely (Lemire's nearly-divisionless method).
  int RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
      const std::uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        product = static_cast<std::uint64_t>(Next()) * span;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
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
