#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/function.h"
#include "platform/gl/mesh_surfaces.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace Engine {

class Renderer;
struct Material;

// A frame's lit surfaces, worked out on the CPU: one vertex array in world space (position,
// normal, uv) and the draws over it, in the order they are to be made. Only faces turned towards
// the eye are put in, each wound anticlockwise on screen whatever its transform's mirroring, so
// the window culls back faces and still shows every face it is sent. A box shows its outside, a
// quad the side its normal points to, and a generated mesh the fronts of its triangles.
//
// Opaque surfaces come first, front to back so the depth test spares what lies behind: each
// material's share is one draw, its surfaces nearest first, and the draws go in the order of their
// nearest surface, boxes' tops before any sides. The camera looks down, so a box's top hides the
// sides of the boxes beyond it, which hang down behind it on screen, while a top is only ever
// hidden by something nearer. That spares the rasteriser as much as a strict order by distance,
// which would make a draw of nearly every box and so double the driver's work. See-through
// surfaces follow from the farthest, so each blends over what is behind it.
class SurfaceList {
 public:
  static constexpr int FloatsPerVertex = 8;  // position, normal, uv

  struct Batch {
    const Material* material = nullptr;
    std::uint32_t texture = 0;
    int first = 0;  // vertices
    int count = 0;
    // Squared, from the eye: an opaque draw's nearest surface, a see-through one's farthest.
    float distance = 0;
    bool top = false;  // boxes' top faces, not their sides
    bool transparent = false;
  };

  // A texture's name to the id its draws bind.
  using TextureLookup = Engine::Function<std::uint32_t(const std::string& name)>;

  void Build(const std::vector<Renderer*>& renderers, Vec3 eye, const TextureLookup& textureFor);
  // Generated meshes wholly outside this view, or farther than farthest from the eye, are left out
  // of the next builds.
  void SetCullingView(const Mat4& viewProjection, Vec3 eye, float farthest) {
    culling = ViewFrustum(viewProjection, eye, farthest);
  }
  void Clear();

  const std::vector<float>& Vertices() const { return vertices; }
  const std::vector<Batch>& Batches() const { return batches; }
  // The batches before this index are the opaque ones.
  std::size_t OpaqueBatchCount() const { return opaqueBatches; }

 private:
  // One material's share of one renderer: a box's sides, its top, or a whole quad.
  struct Item {
    const Material* material = nullptr;
    const Renderer* renderer = nullptr;
    std::uint32_t texture = 0;
    float distance = 0;  // squared; what the draw order goes by
    bool top = false;
    bool transparent = false;
    int group = 0;  // a generated mesh's face group
  };

  void Collect(const std::vector<Renderer*>& renderers, Vec3 eye, const TextureLookup& textureFor);
  void AppendGeometry(const Item& item, Vec3 eye);
  // The face shows the texture from uvMin at corner 0 to uvMax at corner 2.
  void PutFace(const Vec3 (&corners)[4], Vec3 normal, Vec3 eye, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  void PutVertex(Vec3 position, Vec3 normal, float u, float v);

  std::vector<Item> items;
  std::vector<Batch> batches;
  std::vector<float> vertices;
  std::size_t opaqueBatches = 0;
  ViewFrustum culling;
};

}  // namespace Engine
