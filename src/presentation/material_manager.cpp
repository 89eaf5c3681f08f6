#include "presentation/material_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/render/renderer.h"

void MaterialManager::Awake() {
  if (ClaimInstance()) Engine::Provided<RoadLooks>::Provide(*this, *this);
}

Engine::MaterialPtr MaterialManager::CopyMaterial(Engine::Renderer& renderer, int index) {
  const bool ownAlready = renderer.HasOwnCopy(static_cast<std::size_t>(index));
  Engine::MaterialPtr copy = renderer.OwnMaterial(static_cast<std::size_t>(index));
  if (!copy) return copy;
  std::erase_if(pastFloorMaterials, [](const std::weak_ptr<Engine::Material>& m) { return m.expired(); });
  // A copy made just now cannot be listed yet; only an older one is looked for, which costs a
  // lock of every listed copy.
  const bool listed =
      ownAlready && std::any_of(pastFloorMaterials.begin(), pastFloorMaterials.end(),
                                [&](const std::weak_ptr<Engine::Material>& m) { return m.lock() == copy; });
  if (!listed) pastFloorMaterials.push_back(copy);
  return copy;
}

Engine::MaterialPtr MaterialManager::CopyAndUpdateTileMat(Engine::Renderer& renderer, int index, bool /*isLeft*/,
                                                          float /*fallingWidth*/) {
  return CopyMaterial(renderer, index);
}

Engine::MaterialPtr MaterialManager::CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index,
                                                                bool /*isLeft*/, float /*scaleRatio*/,
                                                                float /*fallingWidth*/) {
  return CopyMaterial(renderer, index);
}

Engine::MaterialPtr MaterialManager::CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index,
                                                                   bool /*isLeft*/, float /*length*/,
                                                                   float /*fallingWidth*/) {
  return CopyMaterial(renderer, index);
}

std::vector<Engine::MaterialPtr> MaterialManager::PastFloorMaterials() const {
  std::vector<Engine::MaterialPtr> alive;
  for (const auto& material : pastFloorMaterials)
    if (Engine::MaterialPtr m = material.lock()) alive.push_back(std::move(m));
  return alive;
}
