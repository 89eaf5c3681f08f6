#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/box_bounds.h"

namespace Engine {

namespace Detail {
// Drops the entries at the given indices (ascending, at least one) with one block move per stretch
// between them, so closing a few gaps in a long array costs about what closing one does.
template <class T>
void CloseGaps(std::vector<T>& values, const std::vector<std::size_t>& gaps) {
  auto to = values.begin() + static_cast<std::ptrdiff_t>(gaps.front());
  for (std::size_t g = 0; g < gaps.size(); ++g) {
    const auto from = values.begin() + static_cast<std::ptrdiff_t>(gaps[g] + 1);
    const auto end = g + 1 < gaps.size() ? values.begin() + static_cast<std::ptrdiff_t>(gaps[g + 1]) : values.end();
    to = std::move(from, end, to);
  }
  values.erase(to, values.end());
}
}  // namespace Detail

// World boxes of the registered colliders as parallel arrays, so a ray tests a few floats per box
// in one pass over contiguous memory. Index i belongs to the i-th registered collider.
struct BoxCache {
  std::vector<float> minX, maxX, minY, maxY, minZ, maxZ;
  std::vector<std::uint8_t> isTrigger;

  std::size_t Count() const { return minX.size(); }

  // Room for one more box at the end, as a collider joins; the new box is empty until Set.
  // Capacity stays, so a road of steady length allocates nothing.
  void Append();
  // A box with a non-finite bound (a NaN scale, say) is stored empty: nothing hits or enters it.
  void Set(std::size_t i, const BoxBounds& bounds, bool trigger);
  // Box i empty and not a trigger: what a collider that left leaves behind until its gap closes.
  void Clear(std::size_t i);
  // Drops the boxes at these indices (ascending), moving the rest down in one pass.
  void CloseGaps(const std::vector<std::size_t>& gaps);

  // Shared positive volume of boxes i and j: touching along a face, edge or corner is not enough.
  bool Overlap(std::size_t i, std::size_t j) const {
    return minX[i] < maxX[j] && minX[j] < maxX[i] && minY[i] < maxY[j] && minY[j] < maxY[i] && minZ[i] < maxZ[j] &&
           minZ[j] < maxZ[i];
  }
};

}  // namespace Engine
