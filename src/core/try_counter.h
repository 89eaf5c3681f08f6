#pragma once

#include <cstdint>

#include "platform/scene/world.h"

// The runs started since the app started, and ever on this device. It lives as the world's app
// state because every run reloads the scene and makes a new session flow; the session flow
// writes it, quests and analytics read it.
struct TryCounter {
  bool firstSessionStarted = false;
  std::int32_t lastStartedTryNumber = 0;

  // The app's counter; one that reads as nothing started when no world runs.
  static const TryCounter& Current() {
    static const TryCounter none;
    Engine::World* world = Engine::World::Current();
    return world ? world->AppState<TryCounter>() : none;
  }
};
