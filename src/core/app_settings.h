#pragma once

#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"

namespace AppSettings {

// The store the app opened before the first scene. A world without one (a test of a bare scene)
// gets a store in memory, as the app does when it has no usable data folder; none without a world.
inline Engine::SettingsStore* Store() {
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  if (auto* store = world->FindAppState<Engine::SettingsStore>()) return store;
  return &world->EmplaceAppState<Engine::SettingsStore>("");
}

}  // namespace AppSettings
