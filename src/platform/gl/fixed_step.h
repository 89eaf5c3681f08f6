#pragma once

namespace Engine {

// The window simulates in steps of one length, whatever the screen's rate: each frame runs the
// whole steps its gap brings and carries the rest over to the next frame. The game then plays
// the same steps on every machine as headless, so a run can be played again from the step
// numbers of its taps.
class FixedStep {
 public:
  // A 30 Hz screen keeps the game's pace; after a stall the runner moves no further in one picture
  // than in two of a 60 Hz screen, so the player sees where it went.
  static constexpr int DefaultMaxSteps = 2;

  // At most maxSteps for one gap (at least one): time beyond them is dropped, so a hitch or a
  // slow machine never leaves the frames after it with more to catch up than they can run.
  explicit FixedStep(int maxSteps = DefaultMaxSteps) : maxSteps(maxSteps < 1 ? 1 : maxSteps) {}

  // Takes in the gap since the last frame and says how many steps of stepSeconds to run now. A
  // step due within a sixteenth of a step is run at once, so the jitter of a clock measuring a
  // screen's refresh does not run none, then two, where one a frame (or one every other frame on
  // a 120 Hz screen) is meant.
  int Advance(double gapSeconds, double stepSeconds);
  // Forgets the carried time: after a stay in the background.
  void Reset() { carried = 0; }
  // Seconds carried over to the next frame; a little below zero when a step ran early.
  double Carried() const { return carried; }

 private:
  static constexpr double Slack = 1.0 / 16;

  int maxSteps;
  double carried = 0;
};

}  // namespace Engine
