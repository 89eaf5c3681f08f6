/*
 * Registers the body with the world's Physics on enable; disable and destroy both take it out,
 * skipping that when physics is null.
 */
#include "platform/physics/trigger_body.h"

#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Engine {

void TriggerBody::OnEnable() { GetWorld().System<Physics>().AddBody(*this); }

void TriggerBody::OnDisable() {
  if (physics) physics->RemoveBody(*this);
}

void TriggerBody::OnDestroy() {
  if (physics) physics->RemoveBody(*this);
}

}  // namespace Engine
