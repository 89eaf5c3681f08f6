#include "core/road_splitter.h"

#include <stdexcept>

#include "core/corner_tile.h"
#include "core/falling_manager.h"
#include "core/player.h"
#include "core/tile.h"
#include "platform/scene/scene_object.h"
#include "core/road_looks.h"

namespace {

using RowBuilder = void (FallingManager::*)(Engine::Vec3, float, float, float, float);

// Where the strip falling from one road starts, relative to its corner, and how long its first
// and third pieces are; the second runs along the straight tile.
struct FallingRow {
  RowBuilder build;
  double dx, dz;
  double first, third;
};

// Outer rows (the cut on the outer side of the turn into the road) start at the corner's back
// edge, so their first piece runs along the corner; inner rows start at its front edge, so their
// first piece covers only the forward filler's gap. The third covers the stretch before and along
// the next corner that this side had not yet lost. The runner's own corner keeps its length, and
// after a late turn its place and width too, so there the start is moved back to match the corner
// as it was before the cut.
FallingRow RowFor(const TileManager& tiles, bool isLeft, bool isCurrent, double h, double fw, double cornerLength,
                  double forwardGap) {
  const double w = tiles.CurrentRoadWidth;
  const double cutLeft = tiles.OverallCutLeft;
  const double cutRight = tiles.OverallCutRight;
  const double side = TileManager::BaseRoadWidth;
  const double alongCorner = cornerLength + forwardGap;
  if (isLeft && h > 0)
    return {&FallingManager::CreateRowXFromOuter, -w / 2 - (isCurrent ? h : 0), h + w / 2,
            isCurrent ? alongCorner : side - cutLeft, cutLeft - fw};
  if (isLeft)
    return {&FallingManager::CreateRowXFromInner, w / 2 - (isCurrent ? h : 0), h - w / 2 - (isCurrent ? h : 0),
            isCurrent ? forwardGap : cutRight, side - cutRight + fw};
  if (h < 0)
    return {&FallingManager::CreateRowZFromOuter, w / 2 - h, -w / 2 + (isCurrent ? h : 0),
            isCurrent ? alongCorner : side - cutRight, cutRight - fw};
  return {&FallingManager::CreateRowZFromInner, -w / 2 - h + (isCurrent ? h : 0), w / 2 + (isCurrent ? h : 0),
          isCurrent ? forwardGap : cutLeft, side - cutLeft + fw};
}

}  // namespace

double RoadSplitter::PerfectTapTolerance() const {
  const TileManager* road = TileManager::I();
  const double width = road ? road->CurrentRoadWidth : TileManager::BaseRoadWidth;
  return static_cast<double>(absoluteTapTolerance) + width * static_cast<double>(relativeTapTolerance);
}

void RoadSplitter::SplitRoads(float hangover) {
  FallingManager::Instance()->ResetBlockFallDelay();
  TileManager& tiles = *TileManager::I();
  const float fallingWidth = tiles.ChangeRoadWidth(hangover);
  // From the runner outwards, so the falls ripple away along the road.
  for (const TileManager::Road& road : tiles.GetFollowingRoads()) SplitRoad(road, hangover, fallingWidth);

  if (RoadLooks* materials = RoadLooks::Instance()) {
    materials->UpdateRoadTilings();
    materials->UpdateFallingTilings(fallingWidth, hangover > 0);
  }
}

void RoadSplitter::SplitRoad(const TileManager::Road& road, float hangover, float fallingWidth) {
  auto* corner = dynamic_cast<CornerTile*>(road[0].Get());
  if (!corner) throw std::logic_error("SplitRoad: a road that does not start with a corner");
  const Player* player = Player::Instance();
  const bool isCurrent = player && player->CurrentRoadPiece == static_cast<RoadPiece*>(corner);
  if (isCurrent)
    corner->SplitAsCurrent(hangover, fallingWidth);
  else
    corner->Split(hangover);
  Tile& tile = *road[1];
  tile.Split(hangover);

  const Engine::Transform& cornerTransform = corner->GetTransform();
  const Engine::SceneObject& forward = *corner->ForwardFiller;
  const double forwardGap = forward.ActiveInHierarchy() ? forward.GetTransform().LossyScale().z : 0.0;
  const FallingRow row = RowFor(*TileManager::I(), corner->IsInLeftRoad, isCurrent, hangover, fallingWidth,
                                cornerTransform.LocalScale().z, forwardGap);

  // The offsets are worked out at 64-bit precision, like the cut state they come from.
  const Engine::Vec3 start =
      cornerTransform.Position() + Engine::Vec3(static_cast<float>(row.dx), 0, static_cast<float>(row.dz));
  (FallingManager::Instance()->*row.build)(start, fallingWidth, static_cast<float>(row.first),
                                           tile.GetTransform().LocalScale().z, static_cast<float>(row.third));
}
