#pragma once

#include "platform/render/material.h"
#include "platform/scene/provided.h"

namespace Engine {
class Renderer;
}

// The look of the road's floor as the road pieces change it. Pieces of one kind share their floor
// material; a piece that must keep its look (passed, or cut) asks for its own copy. The road's
// presentation implements it.
class RoadLooks {
 public:
  static RoadLooks* Instance() { return Engine::Provided<RoadLooks>::Get(); }

  // Makes the renderer's material at index its own copy and returns it.
  virtual Engine::MaterialPtr CopyMaterial(Engine::Renderer& renderer, int index) = 0;
  // A copy for a corner narrowed by a cut.
  virtual Engine::MaterialPtr CopyAndUpdateTileMat(Engine::Renderer& renderer, int index, bool isLeft,
                                                   float fallingWidth) = 0;
  // A copy for a back filler whose length was scaled by scaleRatio under its narrowed corner.
  virtual Engine::MaterialPtr CopyAndUpdateBackFillerMat(Engine::Renderer& renderer, int index, bool isLeft,
                                                         float scaleRatio, float fallingWidth) = 0;
  // A copy for a forward filler that lost the cut width; length is its local scale z.
  virtual Engine::MaterialPtr CopyAndUpdateForwardFillerMat(Engine::Renderer& renderer, int index, bool isLeft,
                                                            float length, float fallingWidth) = 0;

  // The shared floor materials back to the uncut road's look, on a revive.
  virtual void ResetFloorMaterials() = 0;
  // After a cut: the shared floor materials and the falling strips follow the new width.
  virtual void UpdateRoadTilings() = 0;
  virtual void UpdateFallingTilings(float fallingWidth, bool isLeft) = 0;

 protected:
  ~RoadLooks() = default;
};
