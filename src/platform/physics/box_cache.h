#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/box_bounds.h"

namespace Engine {

// World boxes of the registered colliders as parallel arrays, so a ray tests a few floats per box
// in one pass over contiguous memory. Index i belongs to the i-th registered collider.
struct BoxCache {
  std::vector<float> minX, maxX, minY, maxY, minZ, maxZ;
  std::vector<std::uint8_t> isTrigger;

  std::size_t Count() const { return minX.size(); }

  // Makes room for box i (shifting the later ones up) or closes its gap, as colliders join and
  // leave; the new box is empty until Set. Capacity stays, so a road of steady length allocates
  // nothing.
  void Insert(std::size_t i);
  void Erase(std::size_t i);
  // A box with a non-finite bound (a NaN scale, say) is stored empty: nothing hits or enters it.
  void Set(std::size_t i, const BoxBounds& bounds, bool trigger);

  // Shared positive volume of boxes i and j: touching along a face, edge or corner is not enough.
  bool Overlap(std::size_t i, std::size_t j) const {
    return minX[i] < maxX[j] && minX[j] < maxX[i] && minY[i] < maxY[j] && minY[j] < maxY[i] && minZ[i] < maxZ[j] &&
           minZ[j] < maxZ[i];
  }
};

}  // namespace Engine
