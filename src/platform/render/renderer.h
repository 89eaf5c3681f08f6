#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace Engine {

class RenderList;

enum class MeshKind {
  Box,   // unit cube centred on the object, scaled by its transform
  Quad,  // unit square in the local x-y plane, facing -z
  // A unit square laid flat on a floor, facing +y: the quad above turned down about its x axis, so
  // its local y (and the object's y scale) runs along the object's z. For markers on a top face,
  // which a yaw-only transform cannot tilt.
  FlatQuad,
  // A shape made in code (Mesh), its face groups drawn with the materials of their index.
  Generated,
};

// A quad drawn as a resizable sprite, nine-sliced: the band of its texture within `border` of each
// edge (a share of the texture's side, below a half) keeps `borderSize` world units whatever size
// the quad is scaled to, so a rim or a rounded corner stays true and only the middle stretches. A
// quad smaller than both bands together shrinks them alike. Zero: the texture stretches whole.
struct QuadSlicing {
  float border = 0;
  float borderSize = 0;
};

// Draws its object's mesh with an ordered list of materials (one per face group: index 0 the
// sides, index 1 the top of a road piece, and so on). The headless backend draws nothing but
// keeps all of it, so tests can look at what would be drawn.
class Renderer : public Component {
 public:
  explicit Renderer(MeshKind mesh_ = MeshKind::Box, std::vector<MaterialPtr> materials_ = {})
      : mesh(mesh_), materials(std::move(materials_)), ownCopy(materials.size(), false) {}
  Renderer(MeshPtr generated_, std::vector<MaterialPtr> materials_)
      : mesh(MeshKind::Generated),
        generated(std::move(generated_)),
        materials(std::move(materials_)),
        ownCopy(materials.size(), false) {}

  MeshKind Mesh() const { return mesh; }
  // For a Quad or FlatQuad; a box ignores it.
  const QuadSlicing& Slicing() const { return slicing; }
  void SetSlicing(QuadSlicing value) { slicing = value; }
  // The shape of a Generated renderer; null for the other kinds.
  const MeshPtr& GeneratedMesh() const { return generated; }
  std::size_t MaterialCount() const { return materials.size(); }

  // The material at index as it is now, shared or own; null past the end.
  const MaterialPtr& SharedMaterial(std::size_t index) const;
  void SetSharedMaterial(std::size_t index, MaterialPtr material);

  // This renderer's own copy of the material at index, made on first use, so that changing it
  // affects no other surface. Null past the end.
  MaterialPtr OwnMaterial(std::size_t index);
  bool HasOwnCopy(std::size_t index) const { return index < ownCopy.size() && ownCopy[index]; }
  // Lets go of the own copy at index; the slot keeps drawing with nothing until set again.
  void DestroyOwnMaterial(std::size_t index);

  // A shown renderer is on its world's render list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;

  MeshKind mesh;
  QuadSlicing slicing;
  MeshPtr generated;
  std::vector<MaterialPtr> materials;
  std::vector<bool> ownCopy;
  RenderList* list = nullptr;  // its world's, found when first shown
  std::size_t listPlace = 0;   // where the render list keeps it, while shown
};

}  // namespace Engine
