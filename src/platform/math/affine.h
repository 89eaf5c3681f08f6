#pragma once

#include "platform/math/vec3.h"

namespace Engine {

// A 3x4 transform: linear part (columns are the images of the local axes) plus translation.
struct Affine {
  Vec3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
  Vec3 origin{};

  // Translation, then yaw about +y, then scale: how a transform places its local space.
  static Affine FromTrs(Vec3 position, float yawDegrees, Vec3 scale) {
    Affine a;
    a.axisX = RotateByYaw({scale.x, 0, 0}, yawDegrees);
    a.axisY = {0, scale.y, 0};
    a.axisZ = RotateByYaw({0, 0, scale.z}, yawDegrees);
    a.origin = position;
    return a;
  }

  Vec3 ApplyToVector(Vec3 v) const { return axisX * v.x + axisY * v.y + axisZ * v.z; }
  Vec3 ApplyToPoint(Vec3 p) const { return origin + ApplyToVector(p); }

  Affine operator*(const Affine& local) const {
    Affine r;
    r.axisX = ApplyToVector(local.axisX);
    r.axisY = ApplyToVector(local.axisY);
    r.axisZ = ApplyToVector(local.axisZ);
    r.origin = ApplyToPoint(local.origin);
    return r;
  }

  // The point p in this transform's local space; a degenerate (zero-scale) axis maps to 0.
  Vec3 InversePoint(Vec3 p) const;
};

}  // namespace Engine

namespace Engine {

inline Vec3 Affine::InversePoint(Vec3 p) const {
  Vec3 d = p - origin;
  // Solve [axisX axisY axisZ] * r = d by Cramer's rule.
  auto det3 = [](Vec3 a, Vec3 b, Vec3 c) {
    return a.x * (b.y * c.z - b.z * c.y) - b.x * (a.y * c.z - a.z * c.y) + c.x * (a.y * b.z - a.z * b.y);
  };
  float det = det3(axisX, axisY, axisZ);
  if (det == 0) return {};
  return {det3(d, axisY, axisZ) / det, det3(axisX, d, axisZ) / det, det3(axisX, axisY, d) / det};
}

}  // namespace Engine
