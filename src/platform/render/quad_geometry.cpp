#include "platform/render/quad_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace Engine {

namespace {

bool Degenerate(Vec3 axis) { return !(axis.Length() > 1e-6f) || !std::isfinite(axis.Length()); }

// Where the slices fall along one side of the quad, as shares of it and of the texture: both ends,
// and between them the two bands' inner edges.
struct Cuts {
  float at[4];
  float uv[4];
};
Cuts CutsAlong(float sideLength, const QuadSlicing& slicing) {
  const float border = std::clamp(slicing.border, 0.0f, 0.5f);
  const float band = std::min(slicing.borderSize, sideLength * 0.5f) / sideLength;
  return {{0, band, 1 - band, 1}, {0, border, 1 - border, 1}};
}

}  // namespace

bool WorldQuadCorners(const Renderer& renderer, QuadCorners& out) {
  if (renderer.Mesh() == MeshKind::Box || renderer.Mesh() == MeshKind::Generated) return false;
  const Transform& transform = renderer.GetTransform();
  const Affine& world = transform.World();
  Vec3 across = world.axisX, up = world.axisY, normal = -world.axisZ;
  if (renderer.Mesh() == MeshKind::FlatQuad) {
    // Turned down about its own x axis: its y runs along the object's z, measured by the object's
    // y scale, so a marker with no thickness (z scale 0) still has its full side.
    const Affine parent = transform.Parent() ? transform.Parent()->World() : Affine{};
    up = parent.ApplyToVector(RotateByYaw({0, 0, transform.LocalScale().y}, transform.LocalYaw()));
    normal = parent.axisY;
  }
  if (Degenerate(across) || Degenerate(up)) return false;
  const float length = normal.Length();
  out.normal = length > 1e-12f && std::isfinite(length) ? normal / length : Vec3::Up();
  constexpr float Uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k)
    out.corner[k] = world.origin + across * (Uv[k][0] - 0.5f) + up * (Uv[k][1] - 0.5f);
  return true;
}

int QuadPieces(const Renderer& renderer, const QuadCorners& quad, QuadPiece (&out)[9]) {
  const Vec3 origin = quad.corner[0];
  const Vec3 across = quad.corner[1] - origin, up = quad.corner[3] - origin;
  const QuadSlicing& slicing = renderer.Slicing();
  const bool sliced = slicing.border > 0 && slicing.borderSize > 0 && std::isfinite(slicing.border) &&
                      std::isfinite(slicing.borderSize);
  if (!sliced) {
    for (int k = 0; k < 4; ++k) out[0].corner[k] = quad.corner[k];
    out[0].uvMin = {0, 0};
    out[0].uvMax = {1, 1};
    return 1;
  }
  const Cuts u = CutsAlong(across.Length(), slicing), v = CutsAlong(up.Length(), slicing);
  int count = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const float u0 = u.at[column], u1 = u.at[column + 1], v0 = v.at[row], v1 = v.at[row + 1];
      if (!(u1 > u0) || !(v1 > v0)) continue;
      QuadPiece& piece = out[count++];
      piece.corner[0] = origin + across * u0 + up * v0;
      piece.corner[1] = origin + across * u1 + up * v0;
      piece.corner[2] = origin + across * u1 + up * v1;
      piece.corner[3] = origin + across * u0 + up * v1;
      piece.uvMin = {u.uv[column], v.uv[row]};
      piece.uvMax = {u.uv[column + 1], v.uv[row + 1]};
    }
  return count;
}

}  // namespace Engine
