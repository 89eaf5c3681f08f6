#pragma once

#include <vector>

#include "platform/scene/world_system.h"

namespace Engine {

class World;
class Renderer;
class Camera;
class TextRenderer;
class FogPlane;

// What a frame would draw: every shown renderer and the shown cameras, kept up to date as objects
// are shown and hidden, so a backend draws without walking the scene tree or allocating.
class RenderList : public WorldSystem {
 public:
  explicit RenderList(World& /*world*/) {}

  const std::vector<Renderer*>& Renderers() const { return renderers; }
  const std::vector<TextRenderer*>& Texts() const { return texts; }
  // The camera shown last; null when none is shown.
  Camera* MainCamera() const { return cameras.empty() ? nullptr : cameras.back(); }
  // The fog plane shown last; null when none is shown.
  FogPlane* ShownFogPlane() const { return fogPlanes.empty() ? nullptr : fogPlanes.back(); }

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera) { cameras.push_back(&camera); }
  void Add(TextRenderer& text) { texts.push_back(&text); }
  void Remove(TextRenderer& text) { RemoveFrom(texts, &text); }
  void Remove(Camera& camera) { RemoveFrom(cameras, &camera); }
  void Add(FogPlane& fog) { fogPlanes.push_back(&fog); }
  void Remove(FogPlane& fog) { RemoveFrom(fogPlanes, &fog); }

 private:
  // Order does not matter to a backend, which sorts by material, so swap with the last. Renderers
  // come and go by the dozen as the road is laid, cut and cleared, so they know their place; the
  // few cameras, texts and fog planes are looked for.
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    for (auto& entry : list)
      if (entry == item) {
        entry = list.back();
        list.pop_back();
        return;
      }
  }

  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<TextRenderer*> texts;
  std::vector<FogPlane*> fogPlanes;
};

}  // namespace Engine
