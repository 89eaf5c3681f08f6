#pragma once

#include <vector>

#include "platform/math/affine.h"
#include "platform/math/vec3.h"
#include "platform/render/mesh.h"
#include "platform/render/view_math.h"

namespace Engine {

// The planes of a view's frustum, so that whole objects out of sight are left out of a frame
// before any of their triangles is worked out. Scenery is laid along the whole run and kept until
// the next one, so most of it is behind the camera at any time.
class ViewFrustum {
 public:
  ViewFrustum() = default;
  // Also leaves out what lies wholly farther than farthest from the eye.
  ViewFrustum(const Mat4& viewProjection, Vec3 eye, float farthest);

  // Whether any of the sphere can be in view. A frustum made by default sees everything.
  bool MaySee(Vec3 centre, float radius) const;

 private:
  struct Plane {
    Vec3 normal;
    float offset = 0;
  };
  Plane planes[6];
  Vec3 eye;
  float farthest = 0;
  bool culls = false;
};

// The world radius of a mesh's bounding sphere under a transform.
float WorldBoundingRadius(const Mesh& mesh, const Affine& world);

// Appends the triangles of one face group that face the eye, as the lit surfaces' vertices
// (position, normal, uv): each wound anticlockwise on screen whatever the transform's mirroring,
// each with its own face's normal in the world, so the shading stays flat at any scale.
void AppendMeshGroup(const Mesh& mesh, int group, const Affine& world, Vec3 eye, std::vector<float>& vertices);

}  // namespace Engine
