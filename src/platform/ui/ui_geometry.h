#pragma once

#include <cmath>

#include "platform/math/vec2.h"

namespace Engine {

// An axis-aligned rectangle: its lower-left corner (in canvas-style frames, y up) or its top-left
// corner (in screen pixels, y down), and its size.
struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two neighbours hits both and draw order decides.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const UIRect&) const = default;
};

// Where two rects overlap; no overlap gives an empty rect (zero width or height).
constexpr UIRect Intersection(const UIRect& a, const UIRect& b) {
  const float left = a.x > b.x ? a.x : b.x, bottom = a.y > b.y ? a.y : b.y;
  const float right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
  const float top = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
  return {left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0};
}
constexpr bool Overlaps(const UIRect& a, const UIRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Places a rect's local frame in its
// parent's, in the canvas, or on the screen.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // The local point that maps to p; false when the map squashes the plane flat (a zero scale).
  bool TryInverse(Vec2 p, Vec2& local) const {
    const float det = Determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    const float x = p.x - tx, y = p.y - ty;
    local = {(d * x - c * y) / det, (a * y - b * x) / det};
    return true;
  }

  static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Turn counter-clockwise by degrees (in a y-up frame), then scale, about the origin; then move.
  static Affine2D TranslateRotateScale(Vec2 t, float degrees, Vec2 scale) {
    float cosine = 1, sine = 0;
    if (degrees != 0) {
      const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
      cosine = static_cast<float>(std::cos(radians));
      sine = static_cast<float>(std::sin(radians));
    }
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, t.x, t.y};
  }
};

// The axis-aligned bounds of a rect placed by a map (a turned or mirrored rect included).
inline UIRect BoundsOf(const Affine2D& m, const UIRect& r) {
  const Vec2 corners[4] = {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()),
                           m.Apply({r.x + r.width, r.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& p : corners) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
