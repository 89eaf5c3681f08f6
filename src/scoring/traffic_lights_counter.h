#pragma once

// Counts green, yellow, red in a row on the current road. The counting itself arrives with the
// score keeping; until then nothing is ever counted.
class TrafficLightsCounter {
 public:
  int Counted() const { return counted; }

 private:
  int counted = 0;
};
