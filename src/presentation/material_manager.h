#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/road_looks.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "presentation/road_materials.h"

// Keeps the road's floor texture continuous while cuts narrow the road. Pieces of one kind share
// their floor material, so retiling it after a cut moves the texture on every piece still using
// it: the remaining road keeps showing the part of the texture it had, and the strips falling
// away show the part they took. A piece that must keep its look (passed, or cut under the runner)
// gets its own copy, which this keeper lists among the past floor materials.
//
// All lengths count texture repeats, one per 5 world units (the uncut road's width).
class MaterialManager : public Engine::Component, public Engine::SingleInstance<MaterialManager>, public RoadLooks {
 public:
  // Every own copy made so far, for the whole app: the copies of a reload's pieces outlive it only
  // as entries to forget at the next floor reset.
  struct PastFloorMats {
    std::vector<std::weak_ptr<Engine::Material>> materials;
  };

  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<MaterialManager>::Instance;

  void SetMaterials(const RoadMaterials& shared) { materials = shared; }
  const RoadMaterials& Materials() const { return materials; }

  void Awake() override;
  // The shared materials keep what the last run's cuts made of them.
  void Start() override { ResetAllMaterials(); }

  Engine::MaterialPtr CopyMaterial(Engine::Renderer& renderer, int index) override;
  Engine::MaterialPtr CopyAndUpdateTileMat(Engine::Renderer& renderer, int index, bool tileIsInLeftRoad,
                                           float lastFallWidth) override;
  Engine::MaterialPtr CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index, bool isLeftCorner,
                                                 float scaleRatio, float lastFallWidth) override;
  Engine::MaterialPtr CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index, bool isLeftCorner,
                                                    float length, float lastFallWidth) override;

  void UpdateRoadTilings() override;
  void UpdateFallingTilings(float fallingWidth, bool isLeft) override;
  void ResetFloorMaterials() override;
  void ResetFallingMaterials();
  void ResetAllMaterials() {
    ResetFloorMaterials();
    ResetFallingMaterials();
  }

  // The copies still alive, oldest first. A piece that disappears takes its copy with it.
  std::vector<Engine::MaterialPtr> PastFloorMaterials() const;
  // Entries listed, the dead among them included.
  std::size_t PastFloorEntries() const { return past ? past->materials.size() : 0; }

 private:
  RoadMaterials materials;
  PastFloorMats* past = nullptr;  // the world's, found when created
};
