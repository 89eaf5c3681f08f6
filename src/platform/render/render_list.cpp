/*
 * Adds and removes renderers without searching, because each one carries its own index into the
 * list.
 */
#include "platform/render/render_list.h"

#include "platform/render/renderer.h"

namespace Engine {

void RenderList::Add(Renderer& renderer) {
  renderer.listPlace = renderers.size();
  renderers.push_back(&renderer);
}

void RenderList::Remove(Renderer& renderer) {
  const std::size_t place = renderer.listPlace;
  if (place >= renderers.size() || renderers[place] != &renderer) return;  // not shown
  Renderer* last = renderers.back();
  renderers[place] = last;
  // Removing index 1 of 4 moves index 3 there, so the moved renderer's stored place becomes 1.
  last->listPlace = place;
  renderers.pop_back();
}

}  // namespace Engine
