/*
 * Each Update times how long the player has been dead, then turns a press into OnSessionStart if
 * no session has started yet or the delay has passed.
 */
#include "app/play_control.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

PlayControl& PlayControl::Create(Engine::World& world) {
  Engine::SceneObject& object = world.CreateObject("PlayControl");
  object.MarkSurvivesReload();
  return object.AddComponent<PlayControl>();
}

void PlayControl::Update(float dt) {
  const Player* player = Player::Instance();
  const bool dead = player && player->IsDead();
  deadSeconds = dead ? deadSeconds + dt : 0;
  // The timer is advanced before this return, so frames without a press count too.
  if (!GetWorld().GetInput().PointerWentDown()) return;
  const bool beforeFirstRun = !GameManager::FirstSessionStarted();
  if (!beforeFirstRun && !(dead && deadSeconds >= FallenTapDelay)) return;
  EventManager* events = EventManager::Instance();
  if (!events) return;
  if (!beforeFirstRun) GameManager::EndSession();
  // Zeroed so that another press while the player still reads as dead waits the full delay again.
  deadSeconds = 0;
  events->OnSessionStart();
}
