#pragma once

#include <memory>
#include <vector>

#include "core/road_looks.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Keeps the look of the road's floor. Pieces of one kind share their floor material, so changing it
// changes every piece still using it; a piece that must keep its look (passed, or cut) gets its own
// copy, which this keeper lists among the past floor materials.
//
// The tiling adjustments for the cut strips are still to come: the copies are made and listed, and
// keep the look of the shared material they were copied from.
class MaterialManager : public Engine::Component, public Engine::SingleInstance<MaterialManager>, public RoadLooks {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<MaterialManager>::Instance;

  void Awake() override;

  Engine::MaterialPtr CopyMaterial(Engine::Renderer& renderer, int index) override;
  Engine::MaterialPtr CopyAndUpdateTileMat(Engine::Renderer& renderer, int index, bool isLeft,
                                           float fallingWidth) override;
  Engine::MaterialPtr CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index, bool isLeft,
                                                 float scaleRatio, float fallingWidth) override;
  Engine::MaterialPtr CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index, bool isLeft,
                                                    float length, float fallingWidth) override;

  void ResetFloorMaterials() override {}
  void UpdateRoadTilings() override {}
  void UpdateFallingTilings(float /*fallingWidth*/, bool /*isLeft*/) override {}

  // The copies still alive, oldest first. A piece that disappears takes its copy with it.
  std::vector<Engine::MaterialPtr> PastFloorMaterials() const;

 private:
  std::vector<std::weak_ptr<Engine::Material>> pastFloorMaterials;
};
