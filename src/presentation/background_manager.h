#pragma once

#include <cstdint>

#include "core/road_scenery.h"
#include "platform/random_stream.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "presentation/background_layout.h"

class EventManager;

// Scatters decorations beside every new stretch of road as the road generator lays it, one in
// each sector of the stretch's zone, from the background templates of the asset registry. The
// decorations hang under the manager and go with the scene at the next reload. Its random numbers
// come from a stream of its own, so scenery never changes what a seeded run does.
//
// When the post-game screen shows, the fog plane goes: the fallen runner's scene is seen clear.
class BackgroundManager : public Engine::Component,
                          public Engine::SingleInstance<BackgroundManager>,
                          public RoadScenery {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<BackgroundManager>::Instance;

  BackgroundLayout layout;
  Engine::ObjectHandle fogPlane;

  void Awake() override;
  void OnDestroy() override;

  void SpawnObjects(Engine::Vec3 zoneStart, bool isForward, float length) override;
  void DisableFog();

  // Starts the scenery's stream afresh, for pictures and tests that must show the same scenery.
  static void SeedRandom(std::uint64_t seed) { random = Engine::RandomStream(seed); }

 private:
  // Kept across reloads, so each run's scenery differs while the app's stays repeatable.
  static inline Engine::RandomStream random{0x5ce7e5ULL};

  Engine::Ref<EventManager> hub;  // where DisableFog is subscribed
};
