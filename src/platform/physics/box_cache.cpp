/*
 * Keeps parallel columns of box data in step: appending, writing and closing gaps each touch every
 * column, so one index names the same box throughout.
 */
#include "platform/physics/box_cache.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace Engine {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Inside out: no point is within it and no box overlaps it.
constexpr BoxBounds Empty{{Infinity, Infinity, Infinity}, {-Infinity, -Infinity, -Infinity}};

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BoxCache::Append() {
  for (auto* column : {&minX, &minY, &minZ}) column->push_back(Infinity);
  for (auto* column : {&maxX, &maxY, &maxZ}) column->push_back(-Infinity);
  isTrigger.push_back(0);
}

// Empty's infinite bounds fail the finite check in Set, which then picks Empty again.
void BoxCache::Clear(std::size_t i) { Set(i, Empty, false); }

// Needs at least one gap; closing 1 and 3 of five boxes moves old 2 and 4 to 1 and 2.
void BoxCache::CloseGaps(const std::vector<std::size_t>& gaps) {
  for (auto* column : {&minX, &maxX, &minY, &maxY, &minZ, &maxZ}) Detail::CloseGaps(*column, gaps);
  Detail::CloseGaps(isTrigger, gaps);
}

void BoxCache::Set(std::size_t i, const BoxBounds& bounds, bool trigger) {
  // One NaN or infinite component empties the whole box, yet the trigger flag is still stored as
  // given.
  const BoxBounds& b = IsFinite(bounds.min) && IsFinite(bounds.max) ? bounds : Empty;
  minX[i] = b.min.x;
  maxX[i] = b.max.x;
  minY[i] = b.min.y;
  maxY[i] = b.max.y;
  minZ[i] = b.min.z;
  maxZ[i] = b.max.z;
  isTrigger[i] = trigger ? 1 : 0;
}

}  // namespace Engine
