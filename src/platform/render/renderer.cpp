/*
 * Keeps the material slots and their own-copy flags the same length, copying a shared material
 * only when a caller asks for its own, and keeps the renderer listed while enabled.
 */
#include "platform/render/renderer.h"

#include "platform/render/render_list.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
// Gives SharedMaterial a lasting null to return by reference for an index past the end.
const MaterialPtr NoMaterial;
}

const MaterialPtr& Renderer::SharedMaterial(std::size_t index) const {
  return index < materials.size() ? materials[index] : NoMaterial;
}

void Renderer::SetSharedMaterial(std::size_t index, MaterialPtr material) {
  if (index >= materials.size()) {
    materials.resize(index + 1);
    ownCopy.resize(index + 1, false);
  }
  materials[index] = std::move(material);
  // Clearing the flag makes the next OwnMaterial call copy the new material instead of handing out
  // the shared one.
  ownCopy[index] = false;
}

MaterialPtr Renderer::OwnMaterial(std::size_t index) {
  if (index >= materials.size()) return nullptr;
  if (!ownCopy[index] && materials[index]) {
    materials[index] = std::make_shared<Material>(*materials[index]);
    ownCopy[index] = true;
  }
  return materials[index];
}

void Renderer::OnEnable() {
  if (!list) list = &GetWorld().System<RenderList>();
  list->Add(*this);
}

void Renderer::OnDisable() { list->Remove(*this); }

void Renderer::DestroyOwnMaterial(std::size_t index) {
  if (!HasOwnCopy(index)) return;
  materials[index].reset();
  ownCopy[index] = false;
}

}  // namespace Engine
