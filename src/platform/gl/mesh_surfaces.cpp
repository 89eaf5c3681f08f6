#include "platform/gl/mesh_surfaces.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

ViewFrustum::ViewFrustum(const Mat4& viewProjection, Vec3 eye_, float farthest_)
    : eye(eye_), farthest(farthest_), culls(true) {
  // A clip-space point is inside when -w <= x, y, z <= w: each plane is the last row of the matrix
  // plus or minus one of the others.
  const float* m = viewProjection.m;
  auto row = [m](int r) { return Plane{{m[r], m[4 + r], m[8 + r]}, m[12 + r]}; };
  const Plane w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    const Plane a = row(axis);
    planes[axis * 2] = {w.normal + a.normal, w.offset + a.offset};
    planes[axis * 2 + 1] = {w.normal - a.normal, w.offset - a.offset};
  }
  for (Plane& plane : planes) {
    const float length = plane.normal.Length();
    if (length > 1e-12f) {
      plane.normal = plane.normal / length;
      plane.offset /= length;
    }
  }
}

bool ViewFrustum::MaySee(Vec3 centre, float radius) const {
  if (!culls) return true;
  if ((centre - eye).Length() - radius > farthest) return false;
  for (const Plane& plane : planes)
    if (Dot(plane.normal, centre) + plane.offset < -radius) return false;
  return true;
}

float WorldBoundingRadius(const Mesh& mesh, const Affine& world) {
  const float stretch = std::max({world.axisX.Length(), world.axisY.Length(), world.axisZ.Length()});
  return mesh.boundingRadius * stretch;
}

void AppendMeshGroup(const Mesh& mesh, int group, const Affine& world, Vec3 eye, std::vector<float>& vertices) {
  if (group < 0 || group >= mesh.GroupCount()) return;
  // A mirroring transform turns every winding: each triangle is then wound the other way to show
  // its front.
  const bool mirrored = Dot(Cross(world.axisX, world.axisY), world.axisZ) < 0;
  const int end = mesh.groupStart[static_cast<std::size_t>(group) + 1];
  for (int t = mesh.groupStart[static_cast<std::size_t>(group)]; t < end; ++t) {
    const Mesh::Triangle& triangle = mesh.triangles[static_cast<std::size_t>(t)];
    const Vec3 a = world.ApplyToPoint(mesh.positions[triangle.a]);
    Vec3 b = world.ApplyToPoint(mesh.positions[triangle.b]);
    Vec3 c = world.ApplyToPoint(mesh.positions[triangle.c]);
    if (mirrored) std::swap(b, c);
    const Vec3 front = Cross(c - a, b - a);
    if (!(Dot(front, eye - a) > 0)) continue;  // seen from behind, edge on, or scaled to nothing
    const Vec3 normal = front / front.Length();
    for (Vec3 p : {a, b, c}) {
      const float vertex[8] = {p.x, p.y, p.z, normal.x, normal.y, normal.z, 0, 0};
      vertices.insert(vertices.end(), vertex, vertex + 8);
    }
  }
}

}  // namespace Engine
