#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/provided.h"

// Where the road generator hands each new stretch of road to the scenery beside it. The road's
// presentation implements it.
class RoadScenery {
 public:
  static RoadScenery* Instance() { return Engine::Provided<RoadScenery>::Get(); }

  // A new road's zone: from zoneStart, length units along +z when isForward, else along +x.
  virtual void SpawnObjects(Engine::Vec3 zoneStart, bool isForward, float length) = 0;

 protected:
  ~RoadScenery() = default;
};
