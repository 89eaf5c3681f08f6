#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Places the scenery beside the road. The scenery itself is still to come: zones are heard and left
// empty.
class BackgroundManager : public Engine::Component, public Engine::SingleInstance<BackgroundManager> {
 public:
  void Awake() override { ClaimInstance(); }

  // A new road's zone: from zoneStart, length units along +z when isForward, else along +x.
  void SpawnObjects(Engine::Vec3 /*zoneStart*/, bool /*isForward*/, float /*length*/) {}
};
