/*
 * Takes corner squares from pools, fits them to the road's current width and shift, and keeps two
 * filler strips over the gaps beside them. Sizes come from the shared TileManager, whose cut state
 * must be up to date before a corner is created or split. A corner ahead of the runner is laid out
 * from that state, while the one underfoot is adjusted from its present transform. Entering a
 * corner can remove an old road; leaving it asks for more road and settles its floor materials.
 */
#include "core/corner_tile.h"

#include <stdexcept>
#include <string>

#include "core/game_assets.h"
#include "core/perfect_zone.h"
#include "core/piece_pool.h"
#include "core/player.h"
#include "core/tile_manager.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "core/road_looks.h"

CornerTile* CornerTile::Create(bool isLeft, Engine::Vec3 initialPos) {
  const GameAssets& assets = *GameAssets::I();
  TileManager& road = *TileManager::I();
  const std::string& name = isLeft ? assets.LeftCornerTileTemplate : assets.RightCornerTileTemplate;
  PiecePool& pool = road.PiecesOf(name);

  // A corner lies on the centre lines of two roads, so it follows the shift of both. The rotation
  // is the template's own: the left corner is authored turned like a left tile.
  const float shift = static_cast<float>(road.OverallCutLeft - road.OverallCutRight) * 0.5f;
  // With 1.0 cut from the left and 0.4 from the right, shift is 0.3: the corner lands 0.3 further
  // along x and 0.3 back along z.
  Engine::SceneObject* object = pool.Take(initialPos + Engine::Vec3(shift, 0, -shift), 0);
  CornerTile* corner = object ? object->GetComponent<CornerTile>() : nullptr;
  if (!corner) throw std::logic_error("The corner template \"" + name + "\" makes no CornerTile");

  corner->SetPool(pool);
  // A pooled corner may still carry true from its last use, which would make OnTriggerExit skip
  // its materials.
  corner->isMaterialInstanced = false;
  corner->IsInLeftRoad = isLeft;
  corner->SetInitialPos(initialPos);
  corner->Length = TileManager::BaseRoadWidth;
  const float width = static_cast<float>(road.CurrentRoadWidth);
  object->GetTransform().SetLocalScale({width, TileManager::TileHeight, width});
  if (corner->PerfectZone) corner->PerfectZone->UpdateScale();
  // Comes after the move and the resize, because the fillers get world positions measured from the
  // corner and sit under its transform.
  corner->UpdateFillers(isLeft);
  return corner;
}

// As UpdateFillers lays it: along the corner's local x, whose world length is the corner's width,
// and quarter turns keep the product exact.
float CornerTile::BackFillerLengthOnceCut(const TileManager& road, bool isLeft) {
  const double gap = isLeft ? road.OverallCutRight : road.OverallCutLeft;
  if (gap < SmallestFillerGap) return 0;
  const double length = isLeft ? road.CurrentLeftCornerFillersScaleZ : road.CurrentRightCornerFillersScaleZ;
  // Both factors are narrowed to float before multiplying, as they are when stored in the
  // transforms; a width of 3.2 and a scale of 0.25 give 0.8.
  return static_cast<float>(road.CurrentRoadWidth) * static_cast<float>(length);
}

void CornerTile::Awake() {
  tileRenderer = Object().GetComponent<Engine::Renderer>();
  backFillerRenderer = BackFiller->GetComponent<Engine::Renderer>();
  forwardFillerRenderer = ForwardFiller->GetComponent<Engine::Renderer>();
}

void CornerTile::Split(float hangover) {
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + Engine::Vec3(hangover, 0, -hangover));
  const float width = static_cast<float>(TileManager::I()->CurrentRoadWidth);
  transform.SetLocalScale({width, transform.LocalScale().y, width});
  UpdateFillers(IsInLeftRoad);
  PerfectZone->UpdateScale();
}

void CornerTile::SplitAsCurrent(float hangover, float fallingWidth) {
  RoadLooks* materials = RoadLooks::Instance();
  // True for a right corner with a positive hangover and a left corner with a negative one. A
  // hangover of 0 counts as late on a left corner but not on a right one.
  if ((hangover > 0) == !IsInLeftRoad) {
    // A late turn (past the centre as the runner arrived): the corner under the runner keeps its
    // place and size, and only the strip ahead of it follows the runner's new line.
    if (ForwardFiller->ActiveSelf()) {
      TryScaleForwardFiller(hangover, fallingWidth);
      if (materials) {
        materials->CopyAndUpdateForwardFillerMat(*forwardFillerRenderer, FloorMaterial, IsInLeftRoad,
                                                 ForwardFiller->GetTransform().LocalScale().z, fallingWidth);
        materials->CopyMaterial(*backFillerRenderer, FloorMaterial);
      }
    }
    if (materials) materials->CopyMaterial(*tileRenderer, FloorMaterial);
  } else {
    SplitAsNormal(hangover, fallingWidth);
  }
  isMaterialInstanced = true;
}

void CornerTile::SplitAsNormal(float hangover, float fallingWidth) {
  ShiftAcrossRun(hangover);
  Engine::Transform& transform = GetTransform();

  // Narrows like a straight tile but keeps its length: the runner is still on it.
  const double width = TileManager::I()->CurrentRoadWidth;
  const Engine::Vec3 scale = transform.LocalScale();
  const float oldWidth = scale.x;
  transform.SetLocalScale({static_cast<float>(width), scale.y, scale.z});
  PerfectZone->UpdateScale();

  // The back filler keeps its world length under the narrower parent.
  const float ratio = static_cast<float>(oldWidth / width);
  Engine::Transform& back = BackFiller->GetTransform();
  Engine::Vec3 backScale = back.LocalScale();
  // Narrowing from 4 to 3.2 gives a ratio of 1.25, so a local length of 0.2 becomes 0.25 and stays
  // 0.8 in the world.
  backScale.x *= ratio;
  back.SetLocalScale(backScale);

  if (RoadLooks* materials = RoadLooks::Instance()) {
    materials->CopyAndUpdateTileMat(*tileRenderer, FloorMaterial, IsInLeftRoad, fallingWidth);
    materials->CopyAndUpdateBackFillerMat(*backFillerRenderer, FloorMaterial, IsInLeftRoad, ratio, fallingWidth);
  }

  // Keep it flush against the corner's side it closes.
  const float b = backScale.x;
  // In local units the corner's side lies 0.5 from its centre and the filler's middle another b /
  // 2 beyond, so b = 0.25 gives 0.625. A right corner with a hangover of 0 matches neither case
  // and keeps its position.
  Engine::Vec3 backPosition = back.LocalPosition();
  if (IsInLeftRoad && hangover > 0)
    backPosition.x = (b + 1) * 0.5f;
  else if (!IsInLeftRoad && hangover < 0)
    backPosition.x = -(b + 1) * 0.5f;
  back.SetLocalPosition(backPosition);
}

// Works in the corner's local units, so world distances are divided by its width, which is still
// the uncut one on this path. With a width of 4, a hangover of 0.4 and a strip of 0.8, the filler
// moves by 0.1 and its x scale goes from 1 to 0.8.
void CornerTile::TryScaleForwardFiller(float hangover, float fallingWidth) {
  const float a = GetTransform().LocalScale().x;
  Engine::Transform& forward = ForwardFiller->GetTransform();
  Engine::Vec3 position = forward.LocalPosition();
  position.x += hangover / a;
  forward.SetLocalPosition(position);
  Engine::Vec3 scale = forward.LocalScale();
  scale.x *= (a - fallingWidth) / a;
  forward.SetLocalScale(scale);
}

// The runner reaches a left corner along z and leaves along x, and a right one the other way
// round. A gap that is too small returns without touching the fillers, so a reused corner relies
// on Restore having hidden them.
void CornerTile::UpdateFillers(bool isLeft) {
  const TileManager& road = *TileManager::I();
  const Engine::Vec3 position = GetTransform().Position();
  double scaleZ = 0;
  if (isLeft) {
    if (road.OverallCutRight < SmallestFillerGap) return;
    const float offset = static_cast<float>(road.CurrentLeftCornerFillersPosOffset);
    scaleZ = road.CurrentLeftCornerFillersScaleZ;
    BackFiller->GetTransform().SetPosition(position - Engine::Vec3(0, 0, offset));
    ForwardFiller->GetTransform().SetPosition(position + Engine::Vec3(offset, 0, 0));
  } else {
    if (road.OverallCutLeft < SmallestFillerGap) return;
    const float offset = static_cast<float>(road.CurrentRightCornerFillersPosOffset);
    scaleZ = road.CurrentRightCornerFillersScaleZ;
    BackFiller->GetTransform().SetPosition(position - Engine::Vec3(offset, 0, 0));
    ForwardFiller->GetTransform().SetPosition(position + Engine::Vec3(0, 0, offset));
  }
  const float length = static_cast<float>(scaleZ);
  BackFiller->GetTransform().SetLocalScale({length, 1, 1});
  ForwardFiller->GetTransform().SetLocalScale({1, 1, length});
  BackFiller->SetActive(true);
  ForwardFiller->SetActive(true);
}

void CornerTile::DeactivateFillers() {
  BackFiller->SetActive(false);
  ForwardFiller->SetActive(false);
}

void CornerTile::Restore() {
  Tile::Restore();
  DeactivateFillers();
}

void CornerTile::OnTriggerEnter(Engine::Collider& /*other*/) {
  TileManager& road = *TileManager::I();
  if (road.CurrentRoadNumber() > TileManager::RoadsKeptBehind) road.RemoveRoad();
}

void CornerTile::OnTriggerExit(Engine::Collider& /*other*/) {
  if (Player* player = Player::Instance()) player->TurnedOnCurrentLine = false;
  TileManager::I()->TrySpawnSequence();
  // Materials fitted by SplitAsCurrent stay as they are. The return sits below the spawn call so
  // that a corner cut underfoot still extends the road.
  if (isMaterialInstanced) return;
  if (RoadLooks* materials = RoadLooks::Instance()) {
    materials->CopyMaterial(*tileRenderer, FloorMaterial);
    materials->CopyMaterial(*backFillerRenderer, FloorMaterial);
    materials->CopyMaterial(*forwardFillerRenderer, FloorMaterial);
  }
}
