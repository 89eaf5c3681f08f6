#pragma once

#include "core/tap_type.h"

// Counts traffic lights on the current road: three graded turns in a row graded green, yellow and
// red, in that order. A plain object owned by the score keeper.
class TrafficLightsCounter {
 public:
  int Counted() const { return counted; }

  // Every tap the score keeper hears, the starting one included, which breaks a sequence.
  void OnTapScore(TapType tapType);
  void Reset();

 private:
  int counted = 0;
  TapType awaitedType = TapType::Green;
};
