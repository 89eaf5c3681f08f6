#include "platform/gl/fixed_step.h"

#include <cmath>

namespace Engine {

int FixedStep::Advance(double gap, double step) {
  if (!std::isfinite(step) || step <= 0) return 0;
  if (!std::isfinite(gap) || gap < 0) gap = 0;
  carried += gap;
  // A step a hair early is run now and the hair owed to the next frame, so the carried time stays
  // within a sixteenth of a step below zero.
  const double due = std::floor(carried / step + Slack);
  if (due > maxSteps) {
    carried = 0;
    return maxSteps;
  }
  carried -= due * step;
  return static_cast<int>(due);
}

}  // namespace Engine
