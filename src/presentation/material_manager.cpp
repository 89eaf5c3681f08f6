#include "presentation/material_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/tile_manager.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace {

// Texture repeats are counted per uncut road's width.
constexpr double Repeat = TileManager::BaseRoadWidth;

void Place(const Engine::MaterialPtr& material, double scaleU, double scaleV, double offsetU, double offsetV) {
  if (!material) return;
  material->baseTiling = {static_cast<float>(scaleU), static_cast<float>(scaleV)};
  material->baseOffset = {static_cast<float>(offsetU), static_cast<float>(offsetV)};
}

void Unplace(const Engine::MaterialPtr& material) { Place(material, 1, 1, 0, 0); }

// The road's cut state in texture repeats: w the width left, L and R the widths cut off the left
// and the right side, zL and zR the lengths of a left and a right corner's fillers.
struct Cut {
  double W = TileManager::BaseRoadWidth, w = 1, L = 0, R = 0, zL = 0, zR = 0;

  static Cut Now() {
    Cut cut;
    const TileManager* road = TileManager::I();
    if (!road) return cut;
    cut.W = road->CurrentRoadWidth;
    cut.w = road->CurrentRoadWidth / Repeat;
    cut.L = road->OverallCutLeft / Repeat;
    cut.R = road->OverallCutRight / Repeat;
    cut.zL = road->CurrentLeftCornerFillersScaleZ * cut.w;
    cut.zR = road->CurrentRightCornerFillersScaleZ * cut.w;
    return cut;
  }
};

}  // namespace

void MaterialManager::Awake() {
  if (!ClaimInstance()) return;
  Engine::Provided<RoadLooks>::Provide(*this, *this);
  past = &GetWorld().AppState<PastFloorMats>();
}

Engine::MaterialPtr MaterialManager::CopyMaterial(Engine::Renderer& renderer, int index) {
  const bool ownAlready = renderer.HasOwnCopy(static_cast<std::size_t>(index));
  Engine::MaterialPtr copy = renderer.OwnMaterial(static_cast<std::size_t>(index));
  if (!copy || !past) return copy;
  // Dropped as they die rather than at the next reset only, so a long run does not pile up the
  // copies of every road it passed.
  auto& list = past->materials;
  std::erase_if(list, [](const std::weak_ptr<Engine::Material>& m) { return m.expired(); });
  // A copy made just now cannot be listed yet; only an older one is looked for, which costs a
  // lock of every listed copy.
  const auto isCopy = [&](const std::weak_ptr<Engine::Material>& m) { return m.lock() == copy; };
  const bool listed = ownAlready && std::any_of(list.begin(), list.end(), isCopy);
  if (!listed) list.push_back(copy);
  return copy;
}

// The corner under the runner narrows but keeps its length, which still spans the width the road
// had before this cut, from where that road's texture began.
Engine::MaterialPtr MaterialManager::CopyAndUpdateTileMat(Engine::Renderer& renderer, int index,
                                                          bool tileIsInLeftRoad, float lastFallWidth) {
  Engine::MaterialPtr copy = CopyMaterial(renderer, index);
  const Cut c = Cut::Now();
  const double fell = lastFallWidth / Repeat;
  Place(copy, c.w, (c.W + lastFallWidth) / Repeat, c.L, (tileIsInLeftRoad ? c.L : c.R) - fell);
  return copy;
}

// The back filler keeps its world length under the narrowed corner, and runs along all of it.
Engine::MaterialPtr MaterialManager::CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index,
                                                                bool isLeftCorner, float scaleRatio,
                                                                float lastFallWidth) {
  Engine::MaterialPtr copy = CopyMaterial(renderer, index);
  const Cut c = Cut::Now();
  const double fell = lastFallWidth / Repeat;
  if (isLeftCorner)
    Place(copy, c.zL, c.w * scaleRatio, -c.zL, c.L - fell);
  else
    Place(copy, c.zR, c.w * scaleRatio, 0, c.R - fell);
  return copy;
}

// After a late turn the forward filler narrows to the new road under a corner that kept its size;
// length is its scale along the run relative to that corner.
Engine::MaterialPtr MaterialManager::CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index,
                                                                   bool isLeftCorner, float length,
                                                                   float lastFallWidth) {
  Engine::MaterialPtr copy = CopyMaterial(renderer, index);
  const Cut c = Cut::Now();
  const double along = (lastFallWidth / Repeat + c.w) * length;
  Place(copy, c.w, along, isLeftCorner ? c.L : c.zR, -along);
  return copy;
}

// The left and right sides are no mirror images: each follows its corner piece, a left corner
// turned a quarter like a left tile, a right one not, and a corner's fillers end where its texture
// repeats.
void MaterialManager::UpdateRoadTilings() {
  const Cut c = Cut::Now();
  const RoadMaterials& m = materials;
  Place(m.TileFloorMat, c.w, 1, c.L, 0);
  Place(m.CornerLeftFloorMat, c.w, c.w, c.L, c.L);
  Place(m.BackFillerLeftFloorMat, c.zL, c.w, -c.zL, c.L);
  Place(m.ForwardFillerLeftFloorMat, c.w, c.zL, c.L, -c.zL);
  Place(m.CornerRightFloorMat, c.w, c.w, c.zR, c.R);
  Place(m.BackFillerRightFloorMat, c.zR, c.w, 0, c.R);
  Place(m.ForwardFillerRightFloorMat, c.w, c.zR, c.zR, -c.zR);
}

// The strip just cut spans a across its road, from where the cuts on its side had reached before
// (p on the left, q on the right).
void MaterialManager::UpdateFallingTilings(float fallingWidth, bool isLeft) {
  const Cut c = Cut::Now();
  const RoadMaterials& m = materials;
  const double a = fallingWidth / Repeat;
  if (isLeft) {
    const double p = c.L - a;
    Place(m.RightFalling0Mat, p, a, 0, -c.L);
    Place(m.RightFalling1Mat, a, c.L, p, -c.L);
    Place(m.RightFalling2Mat, a, 1, p, 0);
    Place(m.LeftFalling0Mat, a + c.w + c.R, a, p, p);
    Place(m.LeftFalling1Mat, a, c.w + c.R, p, c.L);
    Place(m.LeftFalling2Mat, a, 1, p, 0);
  } else {
    const double q = c.R - a;
    Place(m.LeftFalling0Mat, q, a, -q, -c.R);
    Place(m.LeftFalling1Mat, a, c.R, -c.R, -c.R);
    Place(m.LeftFalling2Mat, a, 1, -c.R, 0);
    Place(m.RightFalling0Mat, a + c.w + c.L, a, 0, q);
    Place(m.RightFalling1Mat, a, c.w + c.L, -c.R, c.R);
    Place(m.RightFalling2Mat, a, 1, -c.R, 0);
  }
}

void MaterialManager::ResetFloorMaterials() {
  const RoadMaterials& m = materials;
  for (const Engine::MaterialPtr* shared :
       {&m.TileFloorMat, &m.CornerLeftFloorMat, &m.CornerRightFloorMat, &m.BackFillerLeftFloorMat,
        &m.BackFillerRightFloorMat, &m.ForwardFillerLeftFloorMat, &m.ForwardFillerRightFloorMat})
    Unplace(*shared);
  if (!past) return;
  auto& list = past->materials;
  std::erase_if(list, [](const std::weak_ptr<Engine::Material>& m) { return m.expired(); });
  for (const auto& copy : list) Unplace(copy.lock());
}

void MaterialManager::ResetFallingMaterials() {
  const RoadMaterials& m = materials;
  for (const Engine::MaterialPtr* falling : {&m.LeftFalling0Mat, &m.LeftFalling1Mat, &m.LeftFalling2Mat,
                                             &m.RightFalling0Mat, &m.RightFalling1Mat, &m.RightFalling2Mat})
    Unplace(*falling);
}

std::vector<Engine::MaterialPtr> MaterialManager::PastFloorMaterials() const {
  std::vector<Engine::MaterialPtr> alive;
  if (!past) return alive;
  for (const auto& material : past->materials)
    if (Engine::MaterialPtr m = material.lock()) alive.push_back(std::move(m));
  return alive;
}
