#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PiecePool;
namespace Engine {
class Renderer;
}

// What a road highlight keeps between its uses: the copy of its template's material that it fades
// (its pool puts the template's material back at every return, and a new copy at every flash cost
// the turning frame an allocation) and the pool it goes back to.
class RoadFlash final : public Engine::Component {
 public:
  // The flash's own material on `renderer`, made at the first use and set again at the later ones.
  Engine::Material& Fading(Engine::Renderer& renderer);
  void SetPool(PiecePool& home);
  // Back into its pool, or destroyed when that pool is gone.
  void Go();

 private:
  Engine::MaterialPtr fading;
  Engine::Ref<PiecePool> pool;
};
