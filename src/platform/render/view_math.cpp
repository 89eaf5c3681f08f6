/*
 * Builds the matrix that takes world points to clip space and projects points through it. ViewAxes
 * turns a direction into screen axes, which become the rows of the view matrix; the projection is
 * then multiplied on its left, so the view applies first. The camera overload feeds its drawn pose
 * and lens settings into the same path.
 */
#include "platform/render/view_math.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace Engine {

namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalized(Vec3 v, Vec3 fallback) {
  const float length = v.Length();
  return length > 1e-6f && std::isfinite(length) ? v / length : fallback;
}

}  // namespace

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[column * 4 + k];
      r.m[column * 4 + row] = sum;
    }
  return r;
}

Vec3 Mat4::ProjectPoint(Vec3 p) const {
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // On the eye's plane the divide would blow up; z = -2 lies outside the visible -1 to 1, so
  // callers can reject the point.
  if (std::abs(w) < 1e-9f) return {0, 0, -2};
  return {x / w, y / w, z / w};
}

Mat4 ViewProjection(Vec3 eye, Vec3 forward, float verticalFovDegrees, float aspect, float nearPlane,
                    float farPlane) {
  // Settings that make no picture fall back to ones that do, so bad data never blanks the screen.
  const Vec3 f = Normalized(forward, Vec3::Forward());
  Vec3 r, u;
  ViewAxes(f, r, u);
  const float fov = std::isfinite(verticalFovDegrees) ? std::clamp(verticalFovDegrees, 1.0f, 170.0f) : 40.0f;
  const float a = std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
  const float n = std::isfinite(nearPlane) && nearPlane > 1e-4f ? nearPlane : 0.1f;
  // Far must stay beyond near, or the depth terms below divide by zero; a near of 0.1 falls back
  // to a far of 100.
  const float fa = std::isfinite(farPlane) && farPlane > n * 1.001f ? farPlane : n * 1000;

  Mat4 view;
  const Vec3 rows[3] = {r, u, -f};  // eye space looks down -z
  for (int i = 0; i < 3; ++i) {
    view.m[0 + i] = rows[i].x;
    view.m[4 + i] = rows[i].y;
    view.m[8 + i] = rows[i].z;
    view.m[12 + i] = -Dot(rows[i], eye);
  }

  // Degrees to radians and halved in one step: a fov of 90 gives tan(45°), so t is 1.
  const float t = 1.0f / static_cast<float>(std::tan(double(fov) * 3.14159265358979323846 / 360.0));
  Mat4 projection;
  projection.m[0] = t / a;
  projection.m[5] = t;
  // With the term in m[14], this maps the near plane to -1 and the far plane to 1 after the
  // divide.
  projection.m[10] = (fa + n) / (n - fa);
  projection.m[11] = -1;
  projection.m[14] = 2 * fa * n / (n - fa);
  // Clears the identity's 1, so w is purely the distance ahead of the eye.
  projection.m[15] = 0;
  return projection * view;
}

void ViewAxes(Vec3 forward, Vec3& right, Vec3& up) {
  const Vec3 f = Normalized(forward, Vec3::Forward());
  // Straight down has no right-hand side of its own; any level one will do.
  right = Normalized(Cross(Vec3::Up(), f), Vec3::Right());
  // Both inputs are unit length and at right angles, so the result needs no normalizing.
  up = Cross(f, right);
}

Mat4 ViewProjection(const Camera& camera, float aspect) {
  const CameraPose pose = camera.DrawnPose();
  return ViewProjection(pose.eye, pose.forward, camera.VerticalFov, aspect, camera.NearPlane, camera.FarPlane);
}

}  // namespace Engine
