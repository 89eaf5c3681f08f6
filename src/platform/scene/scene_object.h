#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/transform.h"

namespace Engine {

class World;

// A node of the scene tree: a name, a shown flag, a transform and components.
// Create objects through World (CreateObject, Instantiate); destroy them with World::Destroy.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name; }
  void SetName(std::string newName) {
    name = std::move(newName);
    transform.MarkTreeChanged();
  }
  World& GetWorld() const { return world; }
  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  ObjectHandle Handle() const { return ObjectHandle(handle); }

  SceneObject* Parent() const;
  std::vector<SceneObject*> Children() const;
  // The first descendant with this name (depth first), or null.
  SceneObject* FindChild(std::string_view childName) const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  // Showing runs OnEnable (and Awake the first time); hiding runs OnDisable and stops the
  // routines that run on this object and below.
  void SetActive(bool active);

  // Asks that hiding this object be told to the systems that hear hidden objects: a system asks
  // for the objects it keeps something of that hiding must end (the routines on them). Hiding a
  // popup hides a hundred objects, nearly all with nothing to end.
  void AskHiddenNotice() { hiddenNoticeAsked = true; }
  bool HiddenNoticeAsked() const { return hiddenNoticeAsked; }

  // The physics layer, 0 to 31.
  int Layer() const { return layer; }
  void SetLayer(int newLayer) { layer = newLayer; }

  // Keeps this root object alive through scene reloads.
  void MarkSurvivesReload() { survivesReload = true; }
  bool SurvivesReload() const { return survivesReload; }
  // Destroy was called; the object goes at the end of the frame.
  bool IsDestroying() const { return destroying; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    ref.hearsEnable = DeclaredBelowComponent(&T::OnEnable);
    ref.hearsDisable = DeclaredBelowComponent(&T::OnDisable);
    ref.hearsStart = DeclaredBelowComponent(&T::Start);
    Attach(std::move(component), OverridesUpdate<T>(), OverridesLateUpdate<T>());
    return ref;
  }

  // A final class is matched by its exact type, which spares the walk through the class tree that
  // a dynamic cast makes: pooled pieces are looked up by the dozen as a cut shows them.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if constexpr (std::is_final_v<T>) {
        if (const Component& component = *c; typeid(component) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }

  // This object first, then its descendants depth first; hidden ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform.Children())
      if (T* found = child->Object().GetComponentInChildren<T>(includeHidden)) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class World;
  SceneObject(World& world, std::string name);

  // Whether a step of a component's class was declared below Component, in the class or one
  // between: a pointer to the step names the class that declared it.
  template <class Step>
  static constexpr bool DeclaredBelowComponent(Step /*step*/) {
    return !std::is_same_v<Step, void (Component::*)()>;
  }
  template <class T>
  static constexpr bool OverridesUpdate() {
    return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
  }
  template <class T>
  static constexpr bool OverridesLateUpdate() {
    return !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
  }
  void Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates);
  // Recomputes the cached shown state below a change, the parent's handed down, and lists the
  // objects whose state changed.
  void RefreshActiveInHierarchy(bool parentShown, std::vector<SceneObject*>& changed);

  World& world;
  std::string name;
  Transform transform{*this};
  std::vector<std::unique_ptr<Component>> components;
  Detail::ObjectPool::Id handle;
  std::uint64_t creationOrder = 0;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool survivesReload = false;
  bool destroying = false;
  bool doomed = false;  // in the destroy batch now ending: freed with it
  bool pendingActivation = false;  // created inside a build; its Awake waits for the build to end
  bool hiddenNoticeAsked = false;
};

}  // namespace Engine
