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
  // The order of the values is the session flow's, not the order of the fields.
  constexpr PlayerLosingArgs(bool isRevived, int playerScoreCurrentRoad, int imperfectTapsMaxStreak,
                             int greenTapsMaxStreak, bool wasDangeroadCreated, int dangeroadTaps,
                             int dangeroadTapsMaxStreak, int hyperModeTaps, int hyperModeTapsMaxStreak,
                             bool isBestScoreBeaten, int greenTapsCurrentRoad, int yellowTapsCurrentRoad,
                             int redTapsCurrentRoad, int trafficLightCountCurrentRoad)
      : isRevived(isRevived),
        playerScoreCurrentRoad(playerScoreCurrentRoad),
        imperfectTapsMaxStreak(imperfectTapsMaxStreak),
        greenTapsMaxStreak(greenTapsMaxStreak),
        dangeroadTaps(dangeroadTaps),
        dangeroadTapsMaxStreak(dangeroadTapsMaxStreak),
        wasDangeroadCreated(wasDangeroadCreated),
        hyperModeTaps(hyperModeTaps),
        hyperModeTapsMaxStreak(hyperModeTapsMaxStreak),
        isBestScoreBeaten(isBestScoreBeaten),
        greenTapsCurrentRoad(greenTapsCurrentRoad),
        yellowTapsCurrentRoad(yellowTapsCurrentRoad),
        redTapsCurrentRoad(redTapsCurrentRoad),
        trafficLightCountCurrentRoad(trafficLightCountCurrentRoad) {}

  // The run has already used its one revive.
  constexpr bool IsRevived() const { return isRevived; }
  constexpr int PlayerScoreCurrentRoad() const { return playerScoreCurrentRoad; }
  constexpr int ImperfectTapsMaxStreak() const { return imperfectTapsMaxStreak; }
  constexpr int GreenTapsMaxStreak() const { return greenTapsMaxStreak; }
  constexpr int DangeroadTaps() const { return dangeroadTaps; }
  constexpr int DangeroadTapsMaxStreak() const { return dangeroadTapsMaxStreak; }
  constexpr bool WasDangeroadCreated() const { return wasDangeroadCreated; }
  constexpr int HyperModeTaps() const { return hyperModeTaps; }
  constexpr int HyperModeTapsMaxStreak() const { return hyperModeTapsMaxStreak; }
  constexpr bool IsBestScoreBeaten() const { return isBestScoreBeaten; }
  constexpr int GreenTapsCurrentRoad() const { return greenTapsCurrentRoad; }
  constexpr int YellowTapsCurrentRoad() const { return yellowTapsCurrentRoad; }
  constexpr int RedTapsCurrentRoad() const { return redTapsCurrentRoad; }
  constexpr int TrafficLightCountCurrentRoad() const { return trafficLightCountCurrentRoad; }

  constexpr int ImperfectTapsCurrentRoad() const {
    return Detail::WrappingSum(yellowTapsCurrentRoad, redTapsCurrentRoad);
  }
  constexpr int TotalTapsCurrentRoad() const {
    return Detail::WrappingSum(ImperfectTapsCurrentRoad(), greenTapsCurrentRoad);
  }

 private:
  bool isRevived;
  int playerScoreCurrentRoad;
  int imperfectTapsMaxStreak;
  int greenTapsMaxStreak;
  int dangeroadTaps;
  int dangeroadTapsMaxStreak;
  bool wasDangeroadCreated;
  int hyperModeTaps;
  int hyperModeTapsMaxStreak;
  bool isBestScoreBeaten;
  int greenTapsCurrentRoad;
  int yellowTapsCurrentRoad;
  int redTapsCurrentRoad;
  int trafficLightCountCurrentRoad;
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
