#pragma once

#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Decides the perfect-tap tolerance and cuts the road after a yellow or red turn.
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

  // The cut of the road after a yellow or red turn.
  void SplitRoads(float hangover);
  // A cut with the authored hangover, for trying cuts out while authoring.
  void SplitRoadsTest() { SplitRoads(testHangover); }

  void Awake() override { ClaimInstance(); }

 private:
  float testHangover = 0;
  float absoluteTapTolerance = 0;
  float relativeTapTolerance = 0;
};
