#include "game/game_scene.h"

#include "core/event_manager.h"
#include "platform/scene/world.h"

namespace Game {

namespace {

// The authored scene, in creation order: the order in which listeners subscribe to the hub, so
// keep it fixed. The hub comes first so every other manager finds it in its Awake.
void BuildGameScene(Engine::World& world) {
  world.CreateObject("EventManager").AddComponent<EventManager>();
}

}  // namespace

void RegisterGameScene(Engine::World& world) { world.RegisterScene(GameSceneName, BuildGameScene); }

}  // namespace Game
