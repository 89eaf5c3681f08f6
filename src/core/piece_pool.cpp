/*
 * Keeps hidden copies of one template and lends them out instead of building and destroying them.
 * Take shows the copy given back last, building one only when none is waiting; Give hides a copy,
 * restores it and keeps it for the next Take. The first copy built teaches the pool the template's
 * state, recorded by position in a walk of the object tree, and later copies are matched to that
 * record by the same walk. The walk's result is shared scratch, so it has to be redone for a copy
 * before its components are looked up.
 */
#include "core/piece_pool.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

// An owner holds one pool per template name: a second call with the same name finds the pool the
// first one added.
PiecePool& PiecePool::On(Engine::SceneObject& owner, const std::string& templateName) {
  for (const auto& component : owner.Components())
    if (auto* pool = dynamic_cast<PiecePool*>(component.get()); pool && pool->templateName == templateName)
      return *pool;
  return owner.AddComponent<PiecePool>(templateName);
}

Engine::SceneObject* PiecePool::Take(Engine::Vec3 position, float yaw) {
  for (;;) {
    // Null comes back only when no copy is waiting and the template yields no new one.
    if (kept.empty() && !MakeHiddenCopy()) return nullptr;
    Engine::SceneObject* copy = kept.back().Get();
    kept.pop_back();
    if (!copy || copy->IsDestroying()) continue;  // destroyed behind the pool's back
    // Done while the copy is still hidden, so it wakes in its new place with its colliders already
    // renewed.
    RenewColliders(*copy);
    Engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(position);
    // The template's own turn is added: a template standing at 90 taken with a yaw of 90 ends at
    // 180.
    transform.SetYaw(yaw + templateYaw);
    copy->SetActive(true);
    return copy;
  }
}

void PiecePool::Give(Engine::SceneObject& copy) {
  // A copy given back twice is kept once; otherwise two Takes could hand out the same object.
  if (copy.IsDestroying() || std::find(kept.begin(), kept.end(), copy.Handle()) != kept.end()) return;
  copy.SetActive(false);
  Restore(copy);
  kept.push_back(copy.Handle());
}

void PiecePool::Stock(int total) {
  // Counts copies ever built, not those waiting: with 3 made and a total of 5, two more are built
  // even if the first three are in use. A failed build ends the loop.
  while (made < total && MakeHiddenCopy()) {
  }
}

bool PiecePool::MakeHiddenCopy() {
  Engine::World& world = GetWorld();
  Engine::SceneObject* copy = nullptr;
  // Hidden before the build ends, so nothing of the copy wakes before its first Take.
  world.Build([&] {
    copy = world.Instantiate(templateName);
    if (copy) copy->SetActive(false);
  });
  if (!copy) return false;
  ++made;
  // Learnt from the first copy before anyone can take it, so the record holds the template's
  // untouched state.
  if (!learnt) Learn(*copy);
  kept.push_back(copy->Handle());
  return true;
}

// --- the template's own state --------------------------------------------------------------

void PiecePool::Learn(Engine::SceneObject& copy) {
  templateYaw = copy.GetTransform().LocalYaw();  // made with a yaw of 0
  tree.clear();
  WalkFrom(copy);
  std::vector<std::pair<std::uint64_t, Place>> found;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const Engine::SceneObject& object = *tree[i];
    const Engine::Transform& transform = object.GetTransform();
    const auto& components = object.Components();
    builtObjects.push_back({transform.LocalPosition(), transform.LocalYaw(), transform.LocalScale(),
                            object.ActiveSelf(), components.size()});
    for (std::size_t c = 0; c < components.size(); ++c) {
      if (const auto* renderer = dynamic_cast<const Engine::Renderer*>(components[c].get())) {
        BuiltRenderer& built = builtRenderers.emplace_back(BuiltRenderer{{i, c}, {}});
        for (std::size_t m = 0; m < renderer->MaterialCount(); ++m) built.materials.push_back(renderer->SharedMaterial(m));
      }
      if (const auto* collider = dynamic_cast<const Engine::BoxCollider*>(components[c].get()))
        found.push_back({collider->CreationOrder(), {i, c}});
    }
  }
  // Walk order need not be creation order. Colliders created as 12 and 10 are listed with 10
  // first, so renewing them down the list keeps their order relative to each other.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, place] : found) colliders.push_back(place);
  learnt = true;
}

bool PiecePool::Walk(Engine::SceneObject& copy) {
  tree.clear();
  WalkFrom(copy);
  // The record is addressed by index, so a copy with an object or component more or less cannot be
  // matched to it.
  if (tree.size() != builtObjects.size()) return false;
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (tree[i]->Components().size() != builtObjects[i].componentCount) return false;
  return true;
}

void PiecePool::WalkFrom(Engine::SceneObject& object) {
  // Parents come before their children, which puts the root at index 0, as Restore relies on.
  tree.push_back(&object);
  for (Engine::Transform* child : object.GetTransform().Children()) WalkFrom(child->Object());
}

Engine::Component& PiecePool::At(Place place) const { return *tree[place.object]->Components()[place.component]; }

// The root's place and yaw are the next Take's; the rest of the tree is put back whole. A copy
// whose tree changed since it was built is left as it is.
void PiecePool::Restore(Engine::SceneObject& copy) {
  if (!learnt || !Walk(copy)) return;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const BuiltObject& built = builtObjects[i];
    Engine::Transform& transform = tree[i]->GetTransform();
    // The root's active flag is left alone too: Give has just hidden it and Take will show it.
    if (i > 0) {
      transform.SetLocalPosition(built.localPosition);
      transform.SetLocalYaw(built.localYaw);
      tree[i]->SetActive(built.activeSelf);
    }
    // The root's scale is included, since Take sets only its position and yaw.
    transform.SetLocalScale(built.localScale);
  }
  for (const BuiltRenderer& built : builtRenderers) {
    auto& renderer = static_cast<Engine::Renderer&>(At(built.place));
    // A material is written back only where the renderer has its own copy or shows a different
    // one, so unchanged slots cost no write.
    for (std::size_t m = 0; m < built.materials.size(); ++m)
      if (renderer.HasOwnCopy(m) || renderer.SharedMaterial(m) != built.materials[m])
        renderer.SetSharedMaterial(m, built.materials[m]);
  }
}

// --- the order of creation -----------------------------------------------------------------

void PiecePool::RenewColliders(Engine::SceneObject& copy) {
  // A template without box colliders skips the walk altogether.
  if (colliders.empty() || !Walk(copy)) return;
  for (Place place : colliders) static_cast<Engine::BoxCollider&>(At(place)).RenewCreationOrder();
}
