#include "platform/physics/box_cache.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// Inside out: no point is within it and no box overlaps it.
constexpr BoxBounds Empty{{Infinity, Infinity, Infinity}, {-Infinity, -Infinity, -Infinity}};

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BoxCache::Resize(std::size_t count) {
  for (auto* column : {&minX, &maxX, &minY, &maxY, &minZ, &maxZ}) column->resize(count);
  isTrigger.resize(count);
}

void BoxCache::Set(std::size_t i, const BoxBounds& bounds, bool trigger) {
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
