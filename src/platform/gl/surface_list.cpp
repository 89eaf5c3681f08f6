#include "platform/gl/surface_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/material.h"
#include "platform/render/quad_geometry.h"
#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace Engine {

namespace {

// The unit box's faces: normal, then the corners in the order of the uv corners below, so that
// seen from outside they run anticlockwise on screen.
struct Face {
  Vec3 normal;
  Vec3 corners[4];
};
constexpr Face BoxFaces[6] = {
    {{1, 0, 0}, {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}},
    {{-1, 0, 0}, {{-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}}},
    {{0, 0, 1}, {{0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}},
    {{0, 0, -1}, {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}}},
    {{0, -1, 0}, {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},
    {{0, 1, 0}, {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}},
};
constexpr int TopFace = 5;
constexpr float CornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Two triangles over corners 0..3, and the same two wound the other way.
constexpr int QuadOrder[6] = {0, 1, 2, 0, 2, 3};
constexpr int MirroredQuadOrder[6] = {0, 2, 1, 0, 3, 2};

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 1e-12f ? v / length : Vec3::Up();
}

bool Degenerate(Vec3 axis) { return !(axis.Length() > 1e-6f) || !std::isfinite(axis.Length()); }

// Squared, from the eye to the surface's middle.
float DistanceOf(const Renderer& renderer, Vec3 eye) {
  const Vec3 offset = eye - renderer.GetTransform().Position();
  const float distance = Dot(offset, offset);
  // A transform gone to NaN must not break the sort's ordering; it sorts as the farthest.
  return std::isfinite(distance) ? distance : std::numeric_limits<float>::max();
}

bool GeneratedInView(const Renderer& renderer, const ViewFrustum& view) {
  const Mesh* mesh = renderer.GeneratedMesh().get();
  if (!mesh) return false;
  const Affine& world = renderer.GetTransform().World();
  return view.MaySee(world.origin, WorldBoundingRadius(*mesh, world));
}

}  // namespace

void SurfaceList::Build(const std::vector<Renderer*>& renderers, Vec3 eye, const TextureLookup& textureFor) {
  Collect(renderers, eye, textureFor);
  // Opaque before see-through. Opaque tops before sides, then by texture and material, so each
  // material's share is one run, nearest first; see-through from the farthest, whatever the
  // material.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) return a.distance > b.distance;
    if (a.top != b.top) return a.top;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.material != b.material) return a.material < b.material;
    return a.distance < b.distance;
  });
  vertices.clear();
  batches.clear();
  for (const Item& item : items) {
    const auto first = static_cast<int>(vertices.size() / FloatsPerVertex);
    AppendGeometry(item, eye);
    const int count = static_cast<int>(vertices.size() / FloatsPerVertex) - first;
    if (count == 0) continue;  // turned away from the eye, or scaled to nothing
    const Batch* last = batches.empty() ? nullptr : &batches.back();
    if (last && last->material == item.material && last->texture == item.texture && last->top == item.top)
      batches.back().count += count;
    else
      batches.push_back(Batch{item.material, item.texture, first, count, item.distance, item.top, item.transparent});
  }
  const auto firstTransparent =
      std::find_if(batches.begin(), batches.end(), [](const Batch& batch) { return batch.transparent; });
  opaqueBatches = static_cast<std::size_t>(firstTransparent - batches.begin());
  // Ties keep the order the runs were laid in; a stable sort would allocate every frame.
  std::sort(batches.begin(), firstTransparent, [](const Batch& a, const Batch& b) {
    if (a.top != b.top) return a.top;
    return a.distance != b.distance ? a.distance < b.distance : a.first < b.first;
  });
}

void SurfaceList::Clear() {
  items.clear();
  vertices.clear();
  batches.clear();
  opaqueBatches = 0;
}

void SurfaceList::Collect(const std::vector<Renderer*>& renderers, Vec3 eye, const TextureLookup& textureFor) {
  items.clear();
  for (const Renderer* renderer : renderers) {
    auto add = [&](std::size_t index, bool top) {
      const MaterialPtr& material = renderer->SharedMaterial(index);
      if (!material) return;  // an empty slot draws nothing
      const bool transparent = material->color.a < 0.999f;
      items.push_back(Item{material.get(), renderer, textureFor(material->baseTexture),
                           DistanceOf(*renderer, eye), top, transparent, static_cast<int>(index)});
    };
    if (renderer->Mesh() == MeshKind::Generated) {
      if (!GeneratedInView(*renderer, culling)) continue;
      for (int group = 0; group < renderer->GeneratedMesh()->GroupCount(); ++group)
        add(static_cast<std::size_t>(group), false);
      continue;
    }
    add(0, false);
    if (renderer->Mesh() == MeshKind::Box) add(renderer->MaterialCount() > 1 ? 1 : 0, true);
  }
}

void SurfaceList::PutVertex(Vec3 p, Vec3 n, float u, float v) {
  const float vertex[FloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
  vertices.insert(vertices.end(), vertex, vertex + FloatsPerVertex);
}

void SurfaceList::PutFace(const Vec3 (&corners)[4], Vec3 normal, Vec3 eye, Vec2 uvMin, Vec2 uvMax) {
  // The side from which the corners run anticlockwise on screen; a mirroring transform turns it
  // against the side the surface shows, and then the triangles are wound the other way.
  const Vec3 wound = Cross(corners[3] - corners[0], corners[1] - corners[0]);
  const bool mirrored = Dot(wound, normal) < 0;
  const Vec3 front = mirrored ? -wound : wound;
  if (!(Dot(front, eye - corners[0]) > 0)) return;  // seen from behind or edge on: culled anyway
  for (int k : mirrored ? MirroredQuadOrder : QuadOrder)
    PutVertex(corners[k], normal, Lerp(uvMin.x, uvMax.x, CornerUv[k][0]), Lerp(uvMin.y, uvMax.y, CornerUv[k][1]));
}

void SurfaceList::AppendGeometry(const Item& item, Vec3 eye) {
  const Affine& world = item.renderer->GetTransform().World();
  switch (item.renderer->Mesh()) {
    case MeshKind::Box: {
      if (Degenerate(world.axisX) || Degenerate(world.axisY) || Degenerate(world.axisZ)) return;
      const int first = item.top ? TopFace : 0;
      const int last = item.top ? TopFace + 1 : TopFace;
      for (int f = first; f < last; ++f) {
        Vec3 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = world.ApplyToPoint(BoxFaces[f].corners[k]);
        // A box's scale is along its own axes, so its face normals only turn with it.
        PutFace(corners, Normalized(world.ApplyToVector(BoxFaces[f].normal)), eye);
      }
      return;
    }
    case MeshKind::Generated:
      AppendMeshGroup(*item.renderer->GeneratedMesh(), item.group, world, eye, vertices);
      return;
    case MeshKind::Quad:
    case MeshKind::FlatQuad: {
      QuadCorners quad;
      if (!WorldQuadCorners(*item.renderer, quad)) return;
      QuadPiece pieces[9];
      const int count = QuadPieces(*item.renderer, quad, pieces);
      for (int i = 0; i < count; ++i) PutFace(pieces[i].corner, quad.normal, eye, pieces[i].uvMin, pieces[i].uvMax);
      return;
    }
  }
}

}  // namespace Engine
