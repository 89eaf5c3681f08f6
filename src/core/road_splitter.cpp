#include "core/road_splitter.h"

#include "core/tile_manager.h"

double RoadSplitter::PerfectTapTolerance() const {
  const TileManager* road = TileManager::I();
  const double width = road ? road->CurrentRoadWidth : TileManager::BaseRoadWidth;
  return static_cast<double>(absoluteTapTolerance) + width * static_cast<double>(relativeTapTolerance);
}

void RoadSplitter::SplitRoads(float /*hangover*/) {}
