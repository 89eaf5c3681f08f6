#pragma once

#include <vector>

#include "platform/math/vec3.h"
#include "platform/text/glyph_quad.h"

namespace Engine {

class DrawAtlas;
class World;

// How a frame's camera sees billboards: the view's right and up directions (as ViewAxes gives
// them), and enough of the projection to tell how many pixels a world unit covers at a depth.
struct BillboardView {
  Vec3 eye, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  // Pixels a world unit covers one unit ahead of the eye: half the screen's height over the
  // tangent of half the vertical field of view.
  float pixelsPerUnitAhead = 1;
};

// A frame's particles and texts as quads facing the view, worked out on the CPU: one vertex array
// (position, uv into the draw atlas, colour, and the atlas value of the shape's edge with half the
// width of its ramp), particles first, then the texts over them, each as a dark rim under its
// letters so that light text reads on the light road. Texts are laid out in the display face. The
// quads are wound anticlockwise on screen, as the view sees their front.
class BillboardList {
 public:
  static constexpr int FloatsPerVertex = 11;  // position, uv, colour, edge

  void Build(World& world, const BillboardView& view, const DrawAtlas& atlas);
  void Clear() {
    vertices.clear();
    particleVertices = 0;
  }

  const std::vector<float>& Vertices() const { return vertices; }
  int ParticleVertices() const { return particleVertices; }
  int TextVertices() const { return VertexCount() - particleVertices; }
  int VertexCount() const { return static_cast<int>(vertices.size() / FloatsPerVertex); }

 private:
  struct Corners {
    Vec3 bottomLeft, bottomRight, topRight, topLeft;
  };
  void AppendParticles(World& world, const BillboardView& view, const DrawAtlas& atlas);
  void AppendTexts(World& world, const BillboardView& view, const DrawAtlas& atlas);
  void PutQuad(const Corners& at, Vec2 uvTopLeft, Vec2 uvBottomRight, Color colour, float edge, float ramp);

  std::vector<float> vertices;
  std::vector<GlyphQuad> glyphs;  // one text's, kept for its room
  int particleVertices = 0;
};

}  // namespace Engine
