#pragma once

namespace EventArgs {

namespace Detail {
// Counts are added as the counters themselves would overflow: wrapping, never undefined.
constexpr int WrappingSum(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
}  // namespace Detail

// What is known about a run when the runner falls. "Current road" counters cover the play since
// the run began or since its revive; the max streaks cover the whole run.
class PlayerLosingArgs {
 public:
  // The values by name, in the order of the fields: PlayerLosingArgs({.isRevived = true, ...});
  // a value left out is 0 or false.
  struct Fields {
    bool isRevived = false;
    int playerScoreCurrentRoad = 0;
    int imperfectTapsMaxStreak = 0;
    int greenTapsMaxStreak = 0;
    int dangeroadTaps = 0;
    int dangeroadTapsMaxStreak = 0;
    bool wasDangeroadCreated = false;
    int hyperModeTaps = 0;
    int hyperModeTapsMaxStreak = 0;
    bool isBestScoreBeaten = false;
    int greenTapsCurrentRoad = 0;
    int yellowTapsCurrentRoad = 0;
    int redTapsCurrentRoad = 0;
    int trafficLightCountCurrentRoad = 0;
  };

  constexpr explicit PlayerLosingArgs(const Fields& values) : fields(values) {}

  // The run has already used its one revive.
  constexpr bool IsRevived() const { return fields.isRevived; }
  constexpr int PlayerScoreCurrentRoad() const { return fields.playerScoreCurrentRoad; }
  constexpr int ImperfectTapsMaxStreak() const { return fields.imperfectTapsMaxStreak; }
  constexpr int GreenTapsMaxStreak() const { return fields.greenTapsMaxStreak; }
  constexpr int DangeroadTaps() const { return fields.dangeroadTaps; }
  constexpr int DangeroadTapsMaxStreak() const { return fields.dangeroadTapsMaxStreak; }
  constexpr bool WasDangeroadCreated() const { return fields.wasDangeroadCreated; }
  constexpr int HyperModeTaps() const { return fields.hyperModeTaps; }
  constexpr int HyperModeTapsMaxStreak() const { return fields.hyperModeTapsMaxStreak; }
  constexpr bool IsBestScoreBeaten() const { return fields.isBestScoreBeaten; }
  constexpr int GreenTapsCurrentRoad() const { return fields.greenTapsCurrentRoad; }
  constexpr int YellowTapsCurrentRoad() const { return fields.yellowTapsCurrentRoad; }
  constexpr int RedTapsCurrentRoad() const { return fields.redTapsCurrentRoad; }
  constexpr int TrafficLightCountCurrentRoad() const { return fields.trafficLightCountCurrentRoad; }

  constexpr int ImperfectTapsCurrentRoad() const {
    return Detail::WrappingSum(fields.yellowTapsCurrentRoad, fields.redTapsCurrentRoad);
  }
  constexpr int TotalTapsCurrentRoad() const {
    return Detail::WrappingSum(ImperfectTapsCurrentRoad(), fields.greenTapsCurrentRoad);
  }

 private:
  Fields fields;
};

// The whole of a finished run, both halves of a revived one included.
class SessionEndedArgs {
 public:
  constexpr SessionEndedArgs(int score, int greenTaps, int imperfectTaps)
      : score(score), greenTaps(greenTaps), imperfectTaps(imperfectTaps) {}

  constexpr int Score() const { return score; }
  constexpr int GreenTaps() const { return greenTaps; }
  // Yellow and red taps together.
  constexpr int ImperfectTaps() const { return imperfectTaps; }
  constexpr int TotalTaps() const { return Detail::WrappingSum(greenTaps, imperfectTaps); }

 private:
  int score;
  int greenTaps;
  int imperfectTaps;
};

}  // namespace EventArgs
