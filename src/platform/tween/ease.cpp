#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float In(float t, int n) { return Power(t, n); }
float Out(float t, int n) { return 1 - Power(1 - t, n); }
float InOut(float t, int n) {
  if (t < 0.5f) return 0.5f * Power(2 * t, n);
  return 1 - 0.5f * Power(2 - 2 * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are answered directly: the formulas with cos and sin miss them by a rounding.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  constexpr float halfPi = std::numbers::pi_v<float> / 2;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InSine: return 1 - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * 2 * halfPi));
  }
  return t;  // a value outside the enum, e.g. read from bad data
}

}  // namespace Engine
