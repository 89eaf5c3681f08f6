#include "platform/scene/scene_object.h"

#include "platform/scene/borrowed_vector.h"
#include "platform/scene/world.h"

namespace Engine {

// It takes no code to construct, so it is there before any object is made.
Detail::ObjectPool Detail::ObjectSlots;

SceneObject::SceneObject(World& world_, std::string name_)
    : world(world_), name(std::move(name_)), handle(Detail::Objects().Acquire()) {
  *Detail::Objects().Get(handle) = this;
}

SceneObject::~SceneObject() { Detail::Objects().Release(handle); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }

SceneObject* SceneObject::Parent() const {
  Transform* parent = transform.Parent();
  return parent ? &parent->Object() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> result;
  result.reserve(transform.Children().size());
  for (Transform* child : transform.Children()) result.push_back(&child->Object());
  return result;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (Transform* child : transform.Children()) {
    if (child->Object().name == childName) return &child->Object();
    if (SceneObject* found = child->Object().FindChild(childName)) return found;
  }
  return nullptr;
}

// An object whose showing stays as it was leaves its descendants' as they were too, so the walk
// stops there: hiding a dialog does not walk again through its parts that are hidden already.
void SceneObject::RefreshActiveInHierarchy(bool parentShown, std::vector<SceneObject*>& changed) {
  const bool now = activeSelf && parentShown;
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  changed.push_back(this);
  for (Transform* child : transform.Children()) child->Object().RefreshActiveInHierarchy(now, changed);
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf) return;
  activeSelf = active;
  BorrowedVector<SceneObject*> changed(world.spareChanged);
  const SceneObject* parent = Parent();
  RefreshActiveInHierarchy(!parent || parent->activeInHierarchy, *changed);
  if (pendingActivation) return;  // still being built: the build's end handles it
  for (SceneObject* object : *changed) {
    if (object->activeInHierarchy)
      world.Activate(*object);
    else
      world.Deactivate(*object);
  }
}

void SceneObject::Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates) {
  component->owner = this;
  // Objects have a few components: one buffer from the start rather than growing it three times.
  if (components.empty()) components.reserve(4);
  Component& added = *component;
  components.push_back(std::move(component));
  added.waitsForStart = added.hearsStart || updates || lateUpdates;
  world.RegisterComponent(added, updates, lateUpdates);
  if (!pendingActivation && activeInHierarchy && !destroying) world.AwakeAndEnable(*this);
}

}  // namespace Engine
