#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Keeps the look of the road's floor. Pieces of one kind share their floor material, so changing it
// changes every piece still using it; a piece that must keep its look (passed, or cut) gets its own
// copy, which this keeper lists among the past floor materials.
//
// The tiling adjustments for the cut strips are still to come: the copies are made and listed, and
// keep the look of the shared material they were copied from.
class MaterialManager : public Engine::Component, public Engine::SingleInstance<MaterialManager> {
 public:
  void Awake() override { ClaimInstance(); }

  // Makes the renderer's material at index its own copy, lists it and returns it.
  Engine::MaterialPtr CopyMaterial(Engine::Renderer& renderer, int index) {
    Engine::MaterialPtr copy = renderer.OwnMaterial(static_cast<std::size_t>(index));
    if (!copy) return copy;
    std::erase_if(pastFloorMaterials, [](const std::weak_ptr<Engine::Material>& m) { return m.expired(); });
    const bool listed = std::any_of(pastFloorMaterials.begin(), pastFloorMaterials.end(),
                                    [&](const std::weak_ptr<Engine::Material>& m) { return m.lock() == copy; });
    if (!listed) pastFloorMaterials.push_back(copy);
    return copy;
  }

  // A copy for a corner narrowed by a cut.
  Engine::MaterialPtr CopyAndUpdateTileMat(Engine::Renderer& renderer, int index, bool /*isLeft*/,
                                           float /*fallingWidth*/) {
    return CopyMaterial(renderer, index);
  }
  // A copy for a back filler whose length was scaled by scaleRatio under its narrowed corner.
  Engine::MaterialPtr CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index, bool /*isLeft*/,
                                                 float /*scaleRatio*/, float /*fallingWidth*/) {
    return CopyMaterial(renderer, index);
  }
  // A copy for a forward filler that lost the cut width; length is its local scale z.
  Engine::MaterialPtr CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index, bool /*isLeft*/,
                                                    float /*length*/, float /*fallingWidth*/) {
    return CopyMaterial(renderer, index);
  }

  // The shared floor materials back to the uncut road's look, on a revive.
  void ResetFloorMaterials() {}
  // After a cut: the shared floor materials and the falling strips follow the new width.
  void UpdateRoadTilings() {}
  void UpdateFallingTilings(float /*fallingWidth*/, bool /*isLeft*/) {}

  // The copies still alive, oldest first. A piece that disappears takes its copy with it.
  std::vector<Engine::MaterialPtr> PastFloorMaterials() const {
    std::vector<Engine::MaterialPtr> alive;
    for (const auto& material : pastFloorMaterials)
      if (Engine::MaterialPtr m = material.lock()) alive.push_back(std::move(m));
    return alive;
  }

 private:
  std::vector<std::weak_ptr<Engine::Material>> pastFloorMaterials;
};
