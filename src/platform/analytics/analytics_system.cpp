/*
 * Passes each frame step and loss of focus on to both clients' cores, and stays subscribed to
 * FocusLost for its own lifetime, as the subscription holds a bare this.
 */
#include "platform/analytics/analytics_system.h"

#include "platform/scene/world.h"

namespace Engine {

AnalyticsSystem::AnalyticsSystem(World& world_) : world(world_) {
  world.FocusLost.Subscribe(this, &AnalyticsSystem::OnFocusLost);
}

AnalyticsSystem::~AnalyticsSystem() { world.FocusLost.Unsubscribe(this, &AnalyticsSystem::OnFocusLost); }

void AnalyticsSystem::Step(FramePhase /*phase*/, float /*dt*/) {
  product.Core().FrameStep();
  appEvents.Core().FrameStep();
}

void AnalyticsSystem::OnFocusLost() {
  product.Core().FocusLost();
  appEvents.Core().FocusLost();
}

}  // namespace Engine
