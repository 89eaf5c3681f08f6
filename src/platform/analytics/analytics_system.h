#pragma once

#include "platform/analytics/app_events_client.h"
#include "platform/analytics/product_analytics_client.h"
#include "platform/scene/world_system.h"

namespace Engine {

class World;

// The world's two analytics clients: world.System<AnalyticsSystem>(). It steps their delivery with
// the frames (the web posts from there) and, when the app loses focus, puts the outboxes on the
// device and has whatever still waits handed to the page's beacon, as the app may not come back.
class AnalyticsSystem : public WorldSystem {
 public:
  explicit AnalyticsSystem(World& world);
  ~AnalyticsSystem() override;

  ProductAnalyticsClient& ProductAnalytics() { return product; }
  AppEventsClient& AppEvents() { return appEvents; }

  unsigned StepPhases() const override { return PhaseBit(FramePhase::Effects); }
  void Step(FramePhase phase, float dt) override;

 private:
  void OnFocusLost();

  World& world;
  ProductAnalyticsClient product;
  AppEventsClient appEvents;
};

}  // namespace Engine
