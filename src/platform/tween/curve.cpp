/*
 * Reads a value at any time from a sorted list of keys. The constructor drops keys with a bad time
 * and sorts the rest, and the search in Evaluate depends on that order. FromPoints sets the slopes
 * only after this sorting, and EvaluateProgress scales 0..1 to the key times before calling
 * Evaluate.
 */
#include "platform/tween/curve.h"

#include <algorithm>
#include <cmath>

#include "platform/insertion_sort.h"

namespace Engine {

namespace {

float Slope(const Keyframe& a, const Keyframe& b) {
  float span = b.time - a.time;
  return span > 0 ? (b.value - a.value) / span : 0;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {
  // A NaN time would break the ordering the search relies on.
  std::erase_if(keys, [](const Keyframe& key) { return !std::isfinite(key.time); });
  InsertionSort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::FromPoints(std::vector<CurvePoint> points, CurveTangents tangents) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (CurvePoint point : points) keys.push_back({point.time, point.value, 0, 0});
  Curve curve(std::move(keys));
  std::vector<Keyframe>& k = curve.keys;
  // Counted after the constructor has dropped bad keys, so it can be smaller than points.size().
  const std::size_t n = k.size();
  if (n < 2) return curve;
  if (tangents == CurveTangents::Linear) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      float slope = Slope(k[i], k[i + 1]);
      k[i].outTangent = slope;
      k[i + 1].inTangent = slope;
    }
    k.front().inTangent = k.front().outTangent;
    k.back().outTangent = k.back().inTangent;
  } else {
    // Points (0, 0), (1, 3), (2, 4) give the middle key the slope (4 - 0) / (2 - 0) = 2.
    for (std::size_t i = 1; i + 1 < n; ++i) k[i].inTangent = k[i].outTangent = Slope(k[i - 1], k[i + 1]);
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Written as a negation so a NaN time also returns here.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k0 = *(after - 1);
  const Keyframe& k1 = *after;
  const float span = k1.time - k0.time;
  if (!(span > 0)) return k1.value;
  const float s = (time - k0.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // The slopes are per unit of time while s runs 0..1, hence the factor span. Linear keys (0, 0)
  // and (2, 4) at time 1 give 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

float Curve::EvaluateProgress(float progress) const {
  float p = progress > 0 ? std::min(progress, 1.0f) : 0.0f;
  if (keys.empty()) return p;
  // The ends exactly, so a tween shaped by a curve lands on the curve's last value.
  if (p <= 0) return keys.front().value;
  if (p >= 1) return keys.back().value;
  float first = keys.front().time, last = keys.back().time;
  return Evaluate(first + p * (last - first));
}

}  // namespace Engine
