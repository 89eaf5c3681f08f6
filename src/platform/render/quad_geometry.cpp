#include "platform/render/quad_geometry.h"

#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace Engine {

namespace {

bool Degenerate(Vec3 axis) { return !(axis.Length() > 1e-6f) || !std::isfinite(axis.Length()); }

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

}  // namespace Engine
