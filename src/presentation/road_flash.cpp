/*
 * Reuses one material copy across a pooled flash's lives: Fading makes it once and later puts it
 * back, and Go hands the object to its pool or destroys it.
 */
#include "presentation/road_flash.h"

#include "core/piece_pool.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

Engine::Material& RoadFlash::Fading(Engine::Renderer& renderer) {
  if (fading)
    renderer.SetSharedMaterial(0, fading);
  else
    fading = renderer.OwnMaterial(0);
  return *fading;
}

void RoadFlash::SetPool(PiecePool& home) { pool = &home; }

void RoadFlash::Go() {
  if (PiecePool* home = pool.Get())
    home->Give(Object());
  else
    GetWorld().Destroy(Object());
}
