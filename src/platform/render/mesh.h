#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec3.h"

namespace Engine {

// A shape made in code: flat-shaded triangles in the object's local space, each in a face group
// that its renderer draws with the material of the same index. Meshes are made once and shared
// by every object that shows them, so a hundred rocks cost one mesh.
struct Mesh {
  struct Triangle {
    // Wound anticlockwise as their front is seen.
    std::uint16_t a = 0, b = 0, c = 0;
  };

  std::vector<Vec3> positions;
  // Grouped: group g's triangles are [groupStart[g], groupStart[g + 1]).
  std::vector<Triangle> triangles;
  std::vector<int> groupStart{0};
  // A sphere about the local origin that holds every vertex, for culling.
  float boundingRadius = 0;

  int GroupCount() const { return static_cast<int>(groupStart.size()) - 1; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Collects triangles by group and makes the mesh. Triangles are given in any winding with a point
// inside the solid they bound; each is turned so that its front faces away from that point, which
// keeps hand-written shapes from showing their insides.
class MeshBuilder {
 public:
  void AddTriangle(int group, Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
  // Two triangles over a four-cornered face, corners in order round it.
  void AddQuad(int group, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
  // The side of a frustum about the vertical axis through centre: a ring of `sides` corners of
  // radius bottomRadius at height bottom joined to a ring of topRadius at top, the top ring turned
  // by twist (in fractions of one side). A radius of 0 makes a cone's tip. Caps are left to the
  // caller.
  void AddRingSide(int group, Vec3 centre, int sides, float bottomRadius, float bottom, float topRadius, float top,
                   float twist = 0);
  // A flat polygon cap at height y, facing up when up is true.
  void AddCap(int group, Vec3 centre, int sides, float radius, float y, bool up, float twist = 0);

  MeshPtr Build() const;

 private:
  struct Pending {
    int group;
    Vec3 a, b, c;
  };
  std::vector<Pending> pending;
};

}  // namespace Engine
