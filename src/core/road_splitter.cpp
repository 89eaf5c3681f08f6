#include "core/road_splitter.h"

#include <limits>
#include <span>
#include <stdexcept>

#include "core/corner_tile.h"
#include "core/player.h"
#include "core/road_looks.h"
#include "core/tile.h"
#include "platform/scene/scene_object.h"

namespace {

CornerTile& CornerOf(const TileManager::Road& road) {
  CornerTile* corner = CornerTile::Of(road[0].Get());
  if (!corner) throw std::logic_error("SplitRoads: the runner's road does not start with a corner");
  return *corner;
}

}  // namespace

// Outer rows (the cut on the outer side of the turn into the road) start at the corner's back
// edge, so their first piece runs along the corner; inner rows start at its front edge, so their
// first piece covers only the forward filler's gap. The third covers the stretch before and along
// the next corner that this side had not yet lost. The runner's own corner keeps its length, and
// after a late turn its place and width too, so there the start is moved back to match the corner
// as it was before the cut. Only there do the corner's length and the forward gap count, so a
// road ahead's row follows from the cut state alone and can be planned before the road is cut.
RoadSplitter::FallingRow RoadSplitter::RowFor(const TileManager& tiles, bool isLeft, bool isCurrent, double h,
                                              double fw, double cornerLength, double forwardGap) {
  using Kind = FallingManager::RowKind;
  const double w = tiles.CurrentRoadWidth;
  const double cutLeft = tiles.OverallCutLeft;
  const double cutRight = tiles.OverallCutRight;
  const double side = TileManager::BaseRoadWidth;
  const double alongCorner = cornerLength + forwardGap;
  if (isLeft && h > 0)
    return {Kind::XFromOuter, -w / 2 - (isCurrent ? h : 0), h + w / 2, isCurrent ? alongCorner : side - cutLeft,
            cutLeft - fw};
  if (isLeft)
    return {Kind::XFromInner, w / 2 - (isCurrent ? h : 0), h - w / 2 - (isCurrent ? h : 0),
            isCurrent ? forwardGap : cutRight, side - cutRight + fw};
  if (h < 0)
    return {Kind::ZFromOuter, w / 2 - h, -w / 2 + (isCurrent ? h : 0), isCurrent ? alongCorner : side - cutRight,
            cutRight - fw};
  return {Kind::ZFromInner, -w / 2 - h + (isCurrent ? h : 0), w / 2 + (isCurrent ? h : 0),
          isCurrent ? forwardGap : cutLeft, side - cutLeft + fw};
}

void RoadSplitter::Start() {
  const TileManager* tiles = TileManager::I();
  if (!tiles) return;
  const auto roads = static_cast<std::size_t>(tiles->MostRoadsAhead());
  roadsAhead.reserve(roads);
  falls.reserve(3 * roads);
}

double RoadSplitter::PerfectTapTolerance() const {
  const TileManager* road = TileManager::I();
  return PerfectTapToleranceAt(road ? road->CurrentRoadWidth : TileManager::BaseRoadWidth);
}

void RoadSplitter::SplitRoads(float hangover) {
  // The last cut's roads under the cut state they were planned for, and roads decided on but not
  // laid yet under the state they would have been laid in.
  FinishPendingCuts();
  TileManager& tiles = *TileManager::I();
  tiles.LayPendingRoads();
  roadsAhead.clear();
  nextRoad = 0;
  nextStrip = 0;
  falls.clear();
  nextFall = 0;

  FallingManager& fallings = *FallingManager::Instance();
  fallings.ResetBlockFallDelay();
  cutHangover = hangover;
  cutFallingWidth = tiles.ChangeRoadWidth(hangover);
  cutTime = GetWorld().Time();
  // From the runner outwards, so the falls ripple away along the road.
  const std::span<const TileManager::Road> following = tiles.FollowingRoads();
  if (!following.empty()) SplitRunnersRoad(following[0], tiles, fallings);
  // The roads ahead were laid by the road generator, corner first; the runner's road was checked.
  // Their rows follow from the cut state and the road's side (its tile's, which its corner
  // shares) alone, and the cut state stays as it is until the cut is finished.
  const FallingRow rows[2] = {RowFor(tiles, false, false, hangover, cutFallingWidth, 0, 0),
                              RowFor(tiles, true, false, hangover, cutFallingWidth, 0, 0)};
  firstRoadAhead = tiles.CurrentRoadId() + 1;
  for (std::size_t i = 1; i < following.size(); ++i) {
    roadsAhead.push_back(following[i]);
    const Tile& tile = *following[i][1];
    const FallingRow& row = rows[tile.IsInLeftRoad ? 1 : 0];
    fallings.PlanFalls(row.kind, static_cast<float>(row.first), tile.GetLength(), static_cast<float>(row.third),
                       falls);
  }

  if (RoadLooks* materials = RoadLooks::Instance()) {
    materials->UpdateRoadTilings();
    materials->UpdateFallingTilings(cutFallingWidth, hangover > 0);
  }
}

void RoadSplitter::SplitRunnersRoad(const TileManager::Road& road, const TileManager& tiles,
                                    FallingManager& fallings) {
  CornerTile& corner = CornerOf(road);
  const Player* player = Player::Instance();
  const bool isCurrent = player && player->CurrentRoadPiece == static_cast<RoadPiece*>(&corner);
  if (isCurrent)
    corner.SplitAsCurrent(cutHangover, cutFallingWidth);
  else
    corner.Split(cutHangover);
  Tile& tile = *road[1];
  tile.Split(cutHangover);

  const Engine::SceneObject& forward = *corner.ForwardFiller;
  const double forwardGap = forward.ActiveInHierarchy() ? forward.GetTransform().LossyScale().z : 0.0;
  const FallingRow row = RowFor(tiles, corner.IsInLeftRoad, isCurrent, cutHangover, cutFallingWidth,
                                corner.GetTransform().LocalScale().z, forwardGap);
  fallings.PlanFalls(row.kind, static_cast<float>(row.first), tile.GetLength(), static_cast<float>(row.third),
                     falls);
  ShowStrip(fallings, row, corner, tile);
}

void RoadSplitter::CutNextRoad() {
  const TileManager::Road& road = roadsAhead[nextRoad++];
  road[0]->Split(cutHangover);
  road[1]->Split(cutHangover);
}

// A road's strip follows its cut, so it finds the corner where the cut left it.
void RoadSplitter::ShowNextStrip() {
  const TileManager::Road& road = roadsAhead[nextStrip++];
  const Tile& tile = *road[1];
  const FallingRow row = RowFor(*TileManager::I(), tile.IsInLeftRoad, false, cutHangover, cutFallingWidth, 0, 0);
  ShowStrip(*FallingManager::Instance(), row, *road[0], tile);
}

// The offsets are worked out at 64-bit precision, like the cut state they come from.
void RoadSplitter::ShowStrip(FallingManager& fallings, const FallingRow& row, const Tile& corner, const Tile& tile) {
  const Engine::Vec3 start =
      corner.GetTransform().Position() + Engine::Vec3(static_cast<float>(row.dx), 0, static_cast<float>(row.dz));
  nextFall += fallings.ShowRow(row.kind, start, cutFallingWidth, static_cast<float>(row.first), tile.GetLength(),
                               static_cast<float>(row.third), falls.data() + nextFall, cutTime);
}

// --- the roads still waiting ---------------------------------------------------------------

void RoadSplitter::FinishCutsThrough(std::int64_t roadNumber) {
  while (nextRoad < roadsAhead.size() && firstRoadAhead + static_cast<std::int64_t>(nextRoad) <= roadNumber)
    CutNextRoad();
}

void RoadSplitter::FinishPendingCuts() {
  while (nextRoad < roadsAhead.size()) CutNextRoad();
  while (nextStrip < nextRoad) ShowNextStrip();
}

void RoadSplitter::Update(float /*dt*/) {
  if (!HasPendingCuts()) return;
  if (nextStrip == nextRoad) CutNextRoad();
  while (nextStrip < nextRoad) ShowNextStrip();
  if (const TileManager* tiles = TileManager::I()) FinishCutsThrough(tiles->CurrentRoadId() + 1);
}
