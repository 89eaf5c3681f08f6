#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/falling_manager.h"
#include "core/tile_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Decides the perfect-tap tolerance and cuts the road after a yellow or red turn: the runner's new
// line becomes the centre of a narrower road, the strip beyond it falls away in rows of pieces, and
// every road ahead is narrowed and shifted the same way.
//
// Cutting every road ahead at once made the cut's frame several times dearer than any other, so
// only the runner's road is cut with the turn. The roads ahead wait, the falls of their strips
// drawn and timed, and are cut one a frame from the next frame on, nearest first, each with its
// strip; until then a waiting road shows the road as it was, its strip still in place, which is
// how it looks until the strip falls. A road is always cut before it is read: the road generator
// hands out no road whose cut is waiting (see FinishCutsThrough), this splitter cuts the runner's
// next road in its Update, which comes before the runner's (the scene makes it first), and a new
// cut or a revive first finishes the last cut. Nothing reads a strip, so a road cut early for a
// reader shows its strip in the next frame.
class RoadSplitter : public Engine::Component, public Engine::SingleInstance<RoadSplitter> {
 public:
  void SetTapTolerances(float absolute, float relative) {
    absoluteTapTolerance = absolute;
    relativeTapTolerance = relative;
  }
  void SetTestHangover(float hangover) { testHangover = hangover; }

  // How far from a corner's centre a tap may be and still be green. It shrinks with the road when
  // the relative term is positive, so a narrow road asks for more precision.
  double PerfectTapTolerance() const;
  // The same on a road of that width.
  double PerfectTapToleranceAt(double roadWidth) const {
    return static_cast<double>(absoluteTapTolerance) + roadWidth * static_cast<double>(relativeTapTolerance);
  }

  // The cut of the road after a yellow or red turn: 2 × |hangover| comes off the side opposite the
  // runner's new line, on the runner's road and every road ahead. The road's width and cut state
  // and the runner's road change within the call, so what the runner announces next already sees
  // the narrowed road; every fall of the cut is planned with it.
  void SplitRoads(float hangover);
  // A cut with the authored hangover, for trying cuts out while authoring.
  void SplitRoadsTest() { SplitRoads(testHangover); }

  // Cuts the roads still waiting for their cut up to that one, counted from the scene's first road;
  // their strips follow in the next frame.
  void FinishCutsThrough(std::int64_t roadNumber);
  // Every road and strip of the last cut.
  void FinishPendingCuts();
  bool HasPendingCuts() const { return nextStrip < roadsAhead.size(); }

  void Awake() override { ClaimInstance(); }
  // Room for the longest cut, so that no cut of the run allocates.
  void Start() override;
  // The strips owed to roads cut early, else the next waiting road; and the runner's next road
  // whatever happens.
  void Update(float dt) override;

 private:
  // Where the strip falling from one road starts, relative to its corner, and how it is laid out.
  struct FallingRow {
    FallingManager::RowKind kind;
    double dx, dz;
    double first, third;
  };

  static FallingRow RowFor(const TileManager& tiles, bool isLeft, bool isCurrent, double h, double fw,
                           double cornerLength, double forwardGap);
  void SplitRunnersRoad(const TileManager::Road& road, const TileManager& tiles, FallingManager& fallings);
  void CutNextRoad();
  void ShowNextStrip();
  // Shows the strip of a road cut, from the cut's next falls on.
  void ShowStrip(FallingManager& fallings, const FallingRow& row, const Tile& corner, const Tile& tile);

  float testHangover = 0;
  float absoluteTapTolerance = 0;
  float relativeTapTolerance = 0;

  // The last cut. Its roads ahead wait from nextRoad on, nearest first, roadsAhead[i] being the
  // road numbered firstRoadAhead + i, and their strips from nextStrip on (nextStrip <= nextRoad);
  // the falls of its pieces, in the order they are laid out, are taken from nextFall on.
  float cutHangover = 0;
  float cutFallingWidth = 0;
  double cutTime = 0;
  std::vector<TileManager::Road> roadsAhead;
  std::int64_t firstRoadAhead = 0;
  std::size_t nextRoad = 0;
  std::size_t nextStrip = 0;
  std::vector<FallingManager::PlannedFall> falls;
  std::size_t nextFall = 0;
};
