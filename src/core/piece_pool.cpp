#include "core/piece_pool.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

PiecePool& PiecePool::On(Engine::SceneObject& owner, const std::string& templateName) {
  for (const auto& component : owner.Components())
    if (auto* pool = dynamic_cast<PiecePool*>(component.get()); pool && pool->templateName == templateName)
      return *pool;
  return owner.AddComponent<PiecePool>(templateName);
}

Engine::SceneObject* PiecePool::Take(Engine::Vec3 position, float yaw) {
  while (!kept.empty()) {
    Engine::SceneObject* copy = kept.back().Get();
    kept.pop_back();
    if (!copy || copy->IsDestroying()) continue;  // destroyed behind the pool's back
    RenewColliders(*copy);
    Engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(position);
    transform.SetYaw(yaw + templateYaw);
    copy->SetActive(true);
    return copy;
  }
  Engine::SceneObject* copy = GetWorld().Instantiate(templateName, position, yaw);
  if (!copy) return nullptr;
  ++made;
  if (!learnt) Learn(*copy, yaw);
  return copy;
}

void PiecePool::Give(Engine::SceneObject& copy) {
  if (copy.IsDestroying() || std::find(kept.begin(), kept.end(), copy.Handle()) != kept.end()) return;
  copy.SetActive(false);
  Restore(copy);
  kept.push_back(copy.Handle());
}

// --- the template's own state --------------------------------------------------------------

void PiecePool::Learn(Engine::SceneObject& copy, float yaw) {
  templateYaw = copy.GetTransform().LocalYaw() - yaw;
  LearnObject(copy);
  learnt = true;
}

void PiecePool::LearnObject(Engine::SceneObject& object) {
  const Engine::Transform& transform = object.GetTransform();
  builtObjects.push_back({transform.LocalPosition(), transform.LocalYaw(), transform.LocalScale(), object.ActiveSelf()});
  for (const auto& component : object.Components()) {
    if (const auto* renderer = dynamic_cast<const Engine::Renderer*>(component.get())) {
      std::vector<Engine::MaterialPtr>& materials = builtMaterials.emplace_back();
      for (std::size_t i = 0; i < renderer->MaterialCount(); ++i) materials.push_back(renderer->SharedMaterial(i));
    }
  }
  for (Engine::Transform* child : transform.Children()) LearnObject(child->Object());
}

void PiecePool::Restore(Engine::SceneObject& copy) {
  if (!learnt) return;
  std::size_t objectIndex = 0, rendererIndex = 0;
  RestoreObject(copy, objectIndex, rendererIndex);
}

// The root's place and yaw are the next Take's; the rest of the tree is put back whole.
void PiecePool::RestoreObject(Engine::SceneObject& object, std::size_t& objectIndex, std::size_t& rendererIndex) {
  if (objectIndex >= builtObjects.size()) return;  // grown since it was built: the rest stays
  const BuiltObject& built = builtObjects[objectIndex];
  Engine::Transform& transform = object.GetTransform();
  if (objectIndex > 0) {
    transform.SetLocalPosition(built.localPosition);
    transform.SetLocalYaw(built.localYaw);
    object.SetActive(built.activeSelf);
  }
  transform.SetLocalScale(built.localScale);
  ++objectIndex;

  for (const auto& component : object.Components()) {
    auto* renderer = dynamic_cast<Engine::Renderer*>(component.get());
    if (!renderer || rendererIndex >= builtMaterials.size()) continue;
    const std::vector<Engine::MaterialPtr>& materials = builtMaterials[rendererIndex++];
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (renderer->HasOwnCopy(i) || renderer->SharedMaterial(i) != materials[i])
        renderer->SetSharedMaterial(i, materials[i]);
  }
  for (Engine::Transform* child : transform.Children()) RestoreObject(child->Object(), objectIndex, rendererIndex);
}

// --- the order of creation -----------------------------------------------------------------

void PiecePool::RenewColliders(Engine::SceneObject& copy) {
  colliders.clear();
  CollectColliders(copy);
  std::sort(colliders.begin(), colliders.end(), [](const Engine::BoxCollider* a, const Engine::BoxCollider* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  for (Engine::BoxCollider* collider : colliders) collider->RenewCreationOrder();
}

void PiecePool::CollectColliders(Engine::SceneObject& object) {
  for (const auto& component : object.Components())
    if (auto* collider = dynamic_cast<Engine::BoxCollider*>(component.get())) colliders.push_back(collider);
  for (Engine::Transform* child : object.GetTransform().Children()) CollectColliders(child->Object());
}
