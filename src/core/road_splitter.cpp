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
  auto* corner = dynamic_cast<CornerTile*>(road[0].Get());
  if (!corner) throw std::logic_error("SplitRoad: a road that does not start with a corner");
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
  if (const TileManager* tiles = TileManager::I()) pending.reserve(static_cast<std::size_t>(tiles->MostRoadsAhead()));
}

double RoadSplitter::PerfectTapTolerance() const {
  const TileManager* road = TileManager::I();
  const double width = road ? road->CurrentRoadWidth : TileManager::BaseRoadWidth;
  return static_cast<double>(absoluteTapTolerance) + width * static_cast<double>(relativeTapTolerance);
}

void RoadSplitter::SplitRoads(float hangover) {
  // The last cut's roads under the cut state they were planned for, and roads decided on but not
  // laid yet under the state they would have been laid in.
  FinishPendingCuts();
  TileManager& tiles = *TileManager::I();
  tiles.LayPendingRoads();
  pending.clear();
  nextPending = 0;

  FallingManager& fallings = *FallingManager::Instance();
  fallings.ResetBlockFallDelay();
  const CutScope scope{tiles, fallings, hangover, tiles.ChangeRoadWidth(hangover)};
  // From the runner outwards, so the falls ripple away along the road.
  const std::span<const TileManager::Road> following = tiles.FollowingRoads();
  if (!following.empty()) SplitRunnersRoad(following[0], scope);
  const FallingRow rowsAhead[2] = {RowFor(tiles, false, false, hangover, scope.fallingWidth, 0, 0),
                                   RowFor(tiles, true, false, hangover, scope.fallingWidth, 0, 0)};
  for (std::size_t i = 1; i < following.size(); ++i)
    PlanCut(following[i], tiles.CurrentRoadId() + static_cast<std::int64_t>(i), rowsAhead, scope);

  if (RoadLooks* materials = RoadLooks::Instance()) {
    materials->UpdateRoadTilings();
    materials->UpdateFallingTilings(scope.fallingWidth, hangover > 0);
  }
}

void RoadSplitter::SplitRunnersRoad(const TileManager::Road& road, const CutScope& scope) {
  CornerTile& corner = CornerOf(road);
  const Player* player = Player::Instance();
  const bool isCurrent = player && player->CurrentRoadPiece == static_cast<RoadPiece*>(&corner);
  if (isCurrent)
    corner.SplitAsCurrent(scope.hangover, scope.fallingWidth);
  else
    corner.Split(scope.hangover);
  Tile& tile = *road[1];
  tile.Split(scope.hangover);

  const Engine::SceneObject& forward = *corner.ForwardFiller;
  const double forwardGap = forward.ActiveInHierarchy() ? forward.GetTransform().LossyScale().z : 0.0;
  const FallingRow row = RowFor(scope.tiles, corner.IsInLeftRoad, isCurrent, scope.hangover, scope.fallingWidth,
                                corner.GetTransform().LocalScale().z, forwardGap);
  FallingManager::RowFalls falls;
  scope.fallings.PlanFalls(row.kind, static_cast<float>(row.first), tile.GetLength(), static_cast<float>(row.third),
                           falls);
  ShowStrip(scope.fallings, row, corner, tile, scope.fallingWidth, falls);
}

// The roads ahead were laid by the road generator, corner first; the runner's road was checked.
// Their rows follow from the cut state and the road's side (its tile's, which its corner shares)
// alone, and the cut state stays as it is until the cut is finished.
void RoadSplitter::PlanCut(const TileManager::Road& road, std::int64_t number, const FallingRow (&rows)[2],
                           const CutScope& scope) {
  const Tile& tile = *road[1];
  const FallingRow& row = rows[tile.IsInLeftRoad ? 1 : 0];
  PendingCut& cut = pending.emplace_back();
  cut.road = road;
  cut.number = number;
  cut.hangover = scope.hangover;
  cut.fallingWidth = scope.fallingWidth;
  scope.fallings.PlanFalls(row.kind, static_cast<float>(row.first), tile.GetLength(), static_cast<float>(row.third),
                           cut.falls);
}

void RoadSplitter::Cut(const PendingCut& cut) {
  Tile& corner = *cut.road[0];
  Tile& tile = *cut.road[1];
  corner.Split(cut.hangover);
  tile.Split(cut.hangover);
  const FallingRow row = RowFor(*TileManager::I(), tile.IsInLeftRoad, false, cut.hangover, cut.fallingWidth, 0, 0);
  ShowStrip(*FallingManager::Instance(), row, corner, tile, cut.fallingWidth, cut.falls);
}

// The offsets are worked out at 64-bit precision, like the cut state they come from.
void RoadSplitter::ShowStrip(FallingManager& fallings, const FallingRow& row, const Tile& corner, const Tile& tile,
                             float fallingWidth, const FallingManager::RowFalls& falls) {
  const Engine::Vec3 start =
      corner.GetTransform().Position() + Engine::Vec3(static_cast<float>(row.dx), 0, static_cast<float>(row.dz));
  fallings.ShowRow(row.kind, start, fallingWidth, static_cast<float>(row.first), tile.GetLength(),
                   static_cast<float>(row.third), falls);
}

// --- the roads still waiting ---------------------------------------------------------------

void RoadSplitter::FinishCutsThrough(std::int64_t roadNumber) {
  while (HasPendingCuts() && pending[nextPending].number <= roadNumber) Cut(pending[nextPending++]);
}

void RoadSplitter::FinishPendingCuts() { FinishCutsThrough(std::numeric_limits<std::int64_t>::max()); }

void RoadSplitter::Update(float /*dt*/) {
  if (!HasPendingCuts()) return;
  Cut(pending[nextPending++]);
  if (const TileManager* tiles = TileManager::I()) FinishCutsThrough(tiles->CurrentRoadId() + 1);
}
