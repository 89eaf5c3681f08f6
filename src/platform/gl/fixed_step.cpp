#include "platform/gl/fixed_step.h"

#include <cmath>

namespace Engine {

int FixedStep::Advance(double gap, double step) {
  if (!std::isfinite(step) || step <= 0) return 0;
  if (!std::isfinite(gap) || gap < 0) gap = 0;
  const double whole = std::round(gap / step);
  if (whole >= 1 && std::abs(gap - whole * step) < step / 16) gap = whole * step;
  carried += gap;
  const double due = std::floor(carried / step);
  if (due > maxSteps) {
    carried = 0;
    return maxSteps;
  }
  carried -= due * step;
  // Rounding may leave a hair below zero, or one below a step that is a step after all.
  if (carried < 0) carried = 0;
  return static_cast<int>(due);
}

}  // namespace Engine
