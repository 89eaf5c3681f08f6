/*
 * Collects loose triangles, then sorts them by face group into a shared mesh. The ring and cap
 * shapes all reduce to AddTriangle, which settles the winding, and Build only reads what is
 * pending, so a builder can be added to and built again.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Twist counts in sides, so with 4 sides a twist of 0.5 turns the corner by 45 degrees.
Vec3 RingCorner(Vec3 centre, int sides, int i, float radius, float y, float twist) {
  const double angle = 2 * 3.14159265358979323846 * (static_cast<double>(i) + twist) / sides;
  return {centre.x + radius * static_cast<float>(std::cos(angle)), y,
          centre.z + radius * static_cast<float>(std::sin(angle))};
}

}  // namespace

void MeshBuilder::AddTriangle(int group, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  // The front is the side from which a, b, c run anticlockwise, as the drawers take it.
  if (Dot(Cross(c - a, b - a), (a + b + c) / 3 - inside) < 0) std::swap(b, c);
  pending.push_back({std::max(group, 0), a, b, c});
}

void MeshBuilder::AddQuad(int group, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  AddTriangle(group, a, b, c, inside);
  AddTriangle(group, a, c, d, inside);
}

void MeshBuilder::AddRingSide(int group, Vec3 centre, int sides, float bottomRadius, float bottom, float topRadius,
                              float top, float twist) {
  const Vec3 inside{centre.x, (bottom + top) * 0.5f, centre.z};
  for (int i = 0; i < sides; ++i) {
    const Vec3 b0 = RingCorner(centre, sides, i, bottomRadius, bottom, 0);
    const Vec3 b1 = RingCorner(centre, sides, i + 1, bottomRadius, bottom, 0);
    const Vec3 t0 = RingCorner(centre, sides, i, topRadius, top, twist);
    const Vec3 t1 = RingCorner(centre, sides, i + 1, topRadius, top, twist);
    // At radius 0 a ring's corners coincide, and a quad would include a triangle of no area, so
    // each side of a cone gets a single triangle.
    if (topRadius <= 0)
      AddTriangle(group, b0, b1, t0, inside);
    else if (bottomRadius <= 0)
      AddTriangle(group, b0, t1, t0, inside);
    else
      AddQuad(group, b0, b1, t1, t0, inside);
  }
}

void MeshBuilder::AddCap(int group, Vec3 centre, int sides, float radius, float y, bool up, float twist) {
  const Vec3 middle{centre.x, y, centre.z};
  // A point one unit behind the cap is enough to make it face the way asked.
  const Vec3 inside{centre.x, up ? y - 1 : y + 1, centre.z};
  for (int i = 0; i < sides; ++i)
    AddTriangle(group, middle, RingCorner(centre, sides, i, radius, y, twist),
                RingCorner(centre, sides, i + 1, radius, y, twist), inside);
}

MeshPtr MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>();
  int groups = 0;
  for (const Pending& p : pending) groups = std::max(groups, p.group + 1);
  mesh->groupStart.assign(1, 0);
  for (int g = 0; g < groups; ++g) {
    for (const Pending& p : pending) {
      if (p.group != g) continue;
      // Corners are not shared between triangles; each gets three positions of its own.
      const auto first = static_cast<std::uint16_t>(mesh->positions.size());
      for (Vec3 corner : {p.a, p.b, p.c}) {
        mesh->positions.push_back(corner);
        mesh->boundingRadius = std::max(mesh->boundingRadius, corner.Length());
      }
      mesh->triangles.push_back({first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2)});
    }
    // Closes the group even when it is empty, so indices still match materials: 4 triangles in
    // group 0 and 2 in group 2 give 0, 4, 4, 6.
    mesh->groupStart.push_back(static_cast<int>(mesh->triangles.size()));
  }
  return mesh;
}

}  // namespace Engine
