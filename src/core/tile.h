#pragma once

#include "core/road_piece.h"
#include "platform/math/vec3.h"
#include "platform/routines/routine.h"
#include "platform/scene/ref.h"

namespace Engine {
class Renderer;
}
class PiecePool;

// A straight stretch of road. Its local scale is its size: x the width across the run, y the
// height, z the length along the run. A left tile is turned by yaw 90, so its length runs along
// world +x; a right tile's runs along +z.
class Tile : public RoadPiece {
 public:
  // A copy of the straight-tile template, placed and sized for the road's current cut state: one
  // that a removed road left in the road's pool, or a new one.
  static Tile* Create(bool isLeft, Engine::Vec3 initialPos, float tileLength);

  bool IsInLeftRoad = false;

  // Where the piece sits on the uncut road's centre line.
  Engine::Vec3 InitialPos() const { return initialPos; }
  // The current length along the run.
  float GetLength() const;

  // Moves across by the hangover and narrows to the road's new width: after it the tile sits
  // where Create would put it under the new cut state.
  virtual void Split(float hangover);
  // Back to the uncut place and width.
  virtual void Restore();
  // Waits the road's disappear time, then hands the piece back to its pool, which drops its own
  // floor materials.
  Engine::Routine Disappear();

  void Awake() override;
  // The runner has passed: keep the floor look this tile has now.
  void OnTriggerExit(Engine::Collider& other) override;

 protected:
  // Moves the piece across its road by the hangover, the way every cut shifts the road's line.
  void ShiftAcrossRun(float hangover);
  void SetInitialPos(Engine::Vec3 position) { initialPos = position; }
  // Where the piece goes back once its road has disappeared.
  void SetPool(PiecePool& home);

  // Five for a corner.
  float Length = 0;

 private:
  Engine::Vec3 initialPos;
  Engine::Renderer* rend = nullptr;
  Engine::Ref<PiecePool> pool;
};
