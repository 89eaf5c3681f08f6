#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

// A set of physics layers (SceneObject::Layer, 0 to 31). A layer outside that range is in no
// mask, so a mistyped layer makes an object unhittable instead of shifting out of range.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits_) : bits(bits_) {}

  static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask None() { return LayerMask(); }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    std::uint32_t made = 0;
    for (int layer : layers)
      if (IsValid(layer)) made |= Bit(layer);
    return LayerMask(made);
  }

  constexpr bool Contains(int layer) const { return IsValid(layer) && (bits & Bit(layer)) != 0; }
  constexpr std::uint32_t Bits() const { return bits; }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  static constexpr bool IsValid(int layer) { return layer >= 0 && layer < 32; }
  static constexpr std::uint32_t Bit(int layer) { return std::uint32_t{1} << layer; }

  std::uint32_t bits = 0;
};

}  // namespace Engine
