#pragma once

#include "core/tile_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Decides the perfect-tap tolerance and cuts the road after a yellow or red turn: the runner's new
// line becomes the centre of a narrower road, the strip beyond it falls away in rows of pieces, and
// every road ahead is narrowed and shifted the same way.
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

  // The cut of the road after a yellow or red turn: 2 × |hangover| comes off the side opposite the
  // runner's new line, on the runner's road and every road ahead. Done within the call, so what
  // the runner announces next already sees the narrowed road.
  void SplitRoads(float hangover);
  // A cut with the authored hangover, for trying cuts out while authoring.
  void SplitRoadsTest() { SplitRoads(testHangover); }

  void Awake() override { ClaimInstance(); }

 private:
  void SplitRoad(const TileManager::Road& road, float hangover, float fallingWidth);

  float testHangover = 0;
  float absoluteTapTolerance = 0;
  float relativeTapTolerance = 0;
};
