#include "core/perfect_zone.h"

#include <algorithm>

#include "core/road_splitter.h"
#include "core/tile_manager.h"
#include "platform/scene/transform.h"

void PerfectZone::UpdateScale() {
  const RoadSplitter* splitter = RoadSplitter::Instance();
  const TileManager* road = TileManager::I();
  if (!splitter || !road) return;  // a corner outside a game scene keeps its authored marker
  // The corner is W wide, so the zone's share of it is the tolerance band over W.
  const double share = 2 * splitter->PerfectTapTolerance() / road->CurrentRoadWidth;
  const float side = std::max(static_cast<float>(share), 0.0f);
  GetTransform().SetLocalScale({side, side, 0});
}
