#include "core/perfect_zone.h"

#include <algorithm>
#include <cmath>

#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "platform/scene/transform.h"

void PerfectZone::UpdateScale() {
  const RoadSplitter* splitter = RoadSplitter::Instance();
  const TileManager* road = TileManager::I();
  if (!splitter || !road) return;  // a corner outside a game scene keeps its authored marker
  // The zone's share of each of the corner's sides is the tolerance band over that side, so it
  // stays a square even on a corner narrowed across the run but not along it.
  const Engine::Transform* corner = GetTransform().Parent();
  const Engine::Vec3 sides = corner ? corner->LossyScale() : Engine::Vec3::One();
  const double band = 2 * splitter->PerfectTapToleranceAt(road->CurrentRoadWidth);
  auto share = [&](float cornerSide) {
    const double s = std::abs(cornerSide) > 1e-6f ? band / cornerSide : band / road->CurrentRoadWidth;
    return std::max(static_cast<float>(s), 0.0f);
  };
  // The flat marker's y runs along the corner's z.
  GetTransform().SetLocalScale({share(sides.x), share(sides.z), 0});
}
