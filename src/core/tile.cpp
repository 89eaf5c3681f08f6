/*
 * Places straight road pieces by the road's current cut state and keeps them in step as the road
 * is cut, restored and removed. Creation records the uncut place and length, while cuts change
 * only the transform, so a restore needs no undoing of single cuts. A removed piece waits, then
 * returns to its pool, from which a later creation may take it.
 */
#include "core/tile.h"

#include <stdexcept>
#include <string>

#include "core/game_assets.h"
#include "core/piece_pool.h"
#include "core/tile_manager.h"
#include "platform/render/renderer.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "core/road_looks.h"

Tile* Tile::Create(bool isLeft, Engine::Vec3 initialPos, float tileLength) {
  const GameAssets& assets = *GameAssets::I();
  TileManager& road = *TileManager::I();
  const std::string& name = assets.tileTemplates.at(0);
  PiecePool& pool = road.PiecesOf(name);

  // A cut shifts the band's centre line sideways; along the run nothing moves.
  Engine::Vec3 offset =
      isLeft ? Engine::Vec3(0, 0, static_cast<float>(road.OverallCutRight - road.OverallCutLeft) * 0.5f)
             : Engine::Vec3(static_cast<float>(road.OverallCutLeft - road.OverallCutRight) * 0.5f, 0, 0);
  // With 1 cut from the left and nothing from the right, a right tile lands 0.5 further along +x,
  // a left tile 0.5 back along z.
  Engine::SceneObject* object = pool.Take(initialPos + offset, isLeft ? 90.0f : 0.0f);
  Tile* tile = object ? object->GetComponent<Tile>() : nullptr;
  if (!tile) throw std::logic_error("The straight-tile template \"" + name + "\" makes no Tile");

  // A reused piece still carries its previous road's values, so these are set on each creation.
  tile->SetPool(pool);
  tile->IsInLeftRoad = isLeft;
  tile->initialPos = initialPos;
  tile->Length = tileLength;
  object->GetTransform().SetLocalScale(
      {static_cast<float>(road.CurrentRoadWidth), TileManager::TileHeight, tileLength});
  return tile;
}

float Tile::GetLength() const { return GetTransform().LocalScale().z; }

void Tile::Awake() { rend = Object().GetComponent<Engine::Renderer>(); }

void Tile::SetPool(PiecePool& home) { pool = &home; }

void Tile::ShiftAcrossRun(float hangover) {
  Engine::Transform& transform = GetTransform();
  Engine::Vec3 position = transform.Position();
  if (IsInLeftRoad)
    position.z -= hangover;
  else
    position.x += hangover;
  transform.SetPosition(position);
}

// The road's width must already be narrowed: the hangover only moves the tile, and the new width
// is read from the manager.
void Tile::Split(float hangover) {
  ShiftAcrossRun(hangover);
  Engine::Transform& transform = GetTransform();
  Engine::Vec3 scale = transform.LocalScale();
  scale.x = static_cast<float>(TileManager::I()->CurrentRoadWidth);
  transform.SetLocalScale(scale);
}

// Uses the base width because RestoreRoad resets the current width only after restoring the
// pieces.
void Tile::Restore() {
  GetTransform().SetPosition(initialPos);
  GetTransform().SetLocalScale({TileManager::BaseRoadWidth, TileManager::TileHeight, Length});
}

Engine::Routine Tile::Disappear() {
  co_await Engine::Seconds(TileManager::I()->TileDisappearTime);
  // Without its pool (gone with the road generator) the piece is simply destroyed.
  if (pool)
    pool->Give(Object());
  else
    GetWorld().Destroy(Object());
}

void Tile::OnTriggerExit(Engine::Collider& /*other*/) {
  if (RoadLooks* materials = RoadLooks::Instance()) materials->CopyMaterial(*rend, FloorMaterial);
}
