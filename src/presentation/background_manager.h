#pragma once

#include "core/road_scenery.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// Places the scenery beside the road. The scenery itself is still to come: zones are heard and left
// empty.
class BackgroundManager : public Engine::Component,
                          public Engine::SingleInstance<BackgroundManager>,
                          public RoadScenery {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<BackgroundManager>::Instance;

  void Awake() override;

  void SpawnObjects(Engine::Vec3 /*zoneStart*/, bool /*isForward*/, float /*length*/) override {}
};
