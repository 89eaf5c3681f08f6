#pragma once

#include "platform/math/vec3.h"

namespace Engine {

class Camera;

// A 4x4 matrix in column-major order, as OpenGL reads uniforms.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  Mat4 operator*(const Mat4& o) const;
  // The point after the projective divide: x and y from -1 (left, bottom) to 1, z the depth.
  Vec3 ProjectPoint(Vec3 p) const;
};

// World to clip space for a camera at eye looking along forward. The world is left-handed (x
// right, y up, z ahead), as the game's road is laid out, so the image is not mirrored.
Mat4 ViewProjection(Vec3 eye, Vec3 forward, float verticalFovDegrees, float aspect, float nearPlane,
                    float farPlane);
// As the camera is drawn now (its DrawnPose): shaken while a shake runs.
Mat4 ViewProjection(const Camera& camera, float aspect);
// The world directions of the screen's right and up for a view along forward, both at right
// angles to it: what a quad facing the view is spanned by.
void ViewAxes(Vec3 forward, Vec3& right, Vec3& up);

}  // namespace Engine
