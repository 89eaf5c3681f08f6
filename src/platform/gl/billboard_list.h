#pragma once

#include <vector>

#include "platform/math/vec3.h"
#include "platform/render/bitmap_font.h"

namespace Engine {

class World;

// A frame's particles and texts as quads facing the view, worked out on the CPU: one vertex array
// (position, uv into the font atlas, colour), particles first, then the letters over them. The
// quads are wound anticlockwise on screen, as the view sees their front.
class BillboardList {
 public:
  static constexpr int FloatsPerVertex = 9;  // position, uv, colour

  // The view's right and up directions, as ViewAxes gives them.
  void Build(World& world, Vec3 right, Vec3 up);
  void Clear() {
    vertices.clear();
    particleVertices = 0;
  }

  const std::vector<float>& Vertices() const { return vertices; }
  int ParticleVertices() const { return particleVertices; }
  int TextVertices() const { return VertexCount() - particleVertices; }
  int VertexCount() const { return static_cast<int>(vertices.size() / FloatsPerVertex); }

 private:
  void AppendParticles(World& world, Vec3 right, Vec3 up);
  void AppendTexts(World& world, Vec3 right, Vec3 up);
  void PutQuad(Vec3 centre, Vec3 right, Vec3 up, const BitmapFont::AtlasRect& uv, Color colour);

  std::vector<float> vertices;
  int particleVertices = 0;
};

}  // namespace Engine
