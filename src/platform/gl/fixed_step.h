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
  // gap within a sixteenth of a step of a whole number of steps counts as that number, so the
  // jitter of a clock measuring a screen's refresh does not run two steps, then none.
  int Advance(double gapSeconds, double stepSeconds);
  // Forgets the carried time: after a stay in the background.
  void Reset() { carried = 0; }
  // Seconds carried over to the next frame.
  double Carried() const { return carried; }

 private:
  int maxSteps;
  double carried = 0;
};

}  // namespace Engine
