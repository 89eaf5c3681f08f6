#pragma once

namespace Engine {

// The shape of a motion over its progress from 0 to 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
};

// Eased progress: exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its end value.
// t outside [0, 1] is clamped and NaN reads as 0.
float Evaluate(Ease ease, float t);

}  // namespace Engine
