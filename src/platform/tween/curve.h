#pragma once

#include <vector>

namespace Engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving from the key before
  float outTangent = 0;  // slope leaving towards the key after
};

struct CurvePoint {
  float time = 0;
  float value = 0;
};

// How FromPoints sets the slopes. Smooth: each inner key takes the slope through its neighbours
// and the end keys are flat, so two points make an ease in and out. Linear: straight segments.
enum class CurveTangents { Smooth, Linear };

// A keyframed curve, as designers draw for animation: cubic Hermite between keys, the first and
// last values held outside them. Used as a tween's easing it runs over its keys' whole time range.
class Curve {
 public:
  Curve() = default;
  // Keys are put in time order; keys without a finite time are dropped.
  explicit Curve(std::vector<Keyframe> keys);
  static Curve FromPoints(std::vector<CurvePoint> points, CurveTangents tangents = CurveTangents::Smooth);

  // An empty curve reads 0 everywhere.
  float Evaluate(float time) const;
  // Progress 0..1 mapped onto the time of the first key..the last; an empty curve is linear.
  float EvaluateProgress(float progress) const;

  const std::vector<Keyframe>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }

 private:
  std::vector<Keyframe> keys;
};

}  // namespace Engine
