#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/events/event.h"
#include "platform/function.h"
#include "platform/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world_system.h"

namespace Engine {

enum class SceneLoadMode { Single };

// The running app: one scene of objects, the frame clock, templates, the engine's services and
// whatever lives for the whole app. Only one world exists at a time.
//
// Order of one frame (Frame):
//   1. input: the interface takes the pointer (a click's handlers run here, before any Update)
//   2. Start of every component that has not started yet (including ones created by a Start)
//   3. Update of every live component, in creation order
//   4. routines resume, 5. tweens advance
//   6. LateUpdate, 7. trigger enter/leave, 8. effects (particles) step
//   9. objects destroyed during the frame go: OnDisable (if shown), OnDestroy, children first
//  10. a scene load requested during the frame: every object not marked to survive goes, the
//      scene is built anew (all Awake/OnEnable), the scene-loaded notice is raised; the new
//      objects start in the next frame.
// A load requested between frames happens first thing in the next frame, before step 1, so
// the new objects start in that same frame.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current() { return current; }

  // --- objects ---------------------------------------------------------------------------
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Copies a template at a world position and yaw, optionally under a parent. Unknown template
  // names log an error and give null.
  SceneObject* Instantiate(std::string_view templateName, Vec3 position = {}, float yaw = 0,
                           Transform* parent = nullptr);
  // Runs build as one creation: objects and components made inside run their Awake/OnEnable
  // together when it returns, in creation order.
  template <class F>
  void Build(F&& build) {
    BeginBuild();
    std::forward<F>(build)();
    EndBuild();
  }
  void Destroy(SceneObject& object);
  void Destroy(Component& component) { Destroy(component.Object()); }
  // Runs now the Awake steps that the hidden objects of this subtree would run when first shown
  // (parents first, components in order); their OnEnable and Start still wait for the showing.
  // For a screen certain to be shown later, woken in a frame with room to spare (behind a load,
  // under another screen), so that the frame that shows it does not pay for its waking as well.
  void AwakeHidden(SceneObject& root);

  // The first live object of that name, searching the whole scene depth first.
  SceneObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (const auto& object : objects)
      if (!object->IsDestroying())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  std::vector<SceneObject*> RootObjects() const;
  int ObjectCount() const { return static_cast<int>(objects.size()); }

  TemplateRegistry& Templates() { return templates; }

  // --- scenes ----------------------------------------------------------------------------
  void RegisterScene(std::string name, Engine::Function<void(World&)> build);
  // The first load, when no scene is loaded yet, happens at once: the app's scene stands before
  // its first frame. Every later load waits for a frame boundary: asked for during a frame, it
  // happens at that frame's end; between frames (a click, a page callback), at the start of the
  // next frame. So a load never takes objects away from under the code that asked for it, nor
  // from under the handlers still due in the same raise. Of several requests before a boundary
  // the last wins; an unknown name is logged at once and leaves any earlier request standing.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene; }
  Event<const std::string&, SceneLoadMode> SceneLoaded;

  // --- frames and time -------------------------------------------------------------------
  void Frame(float dt);
  bool InFrame() const { return inFrame; }
  double Time() const { return time; }
  float DeltaTime() const { return deltaTime; }
  std::uint64_t FrameCount() const { return frameCount; }
  int TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

  Input& GetInput() { return input; }

  // Raised by the backend when the app loses focus or is about to close: save now.
  Event<> FocusLost;
  // Raised right after FocusLost, once the game has handed over its saves: the app's file
  // writer waits here until they are on disk, as the app may not come back.
  Event<> AfterFocusLost;
  void NotifyFocusLost() {
    FocusLost.Raise();
    AfterFocusLost.Raise();
  }

  // --- services --------------------------------------------------------------------------
  // The world's instance of a frame service (routines, tweens, physics), made on first use.
  template <class T>
  T& System() {
    static const std::size_t slot = NewSystemSlot();
    if (slot < bySlot.size() && bySlot[slot]) return static_cast<T&>(*bySlot[slot]);
    if (bySlot.size() <= slot) bySlot.resize(slot + 1, nullptr);
    for (auto& [type, system] : systems)
      if (type == TypeKeyOf<T>()) return static_cast<T&>(*(bySlot[slot] = system.get()));
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems.emplace_back(TypeKeyOf<T>(), std::move(made));
    bySlot[slot] = &ref;
    for (int phase = 0; phase < FramePhaseCount; ++phase)
      if (ref.StepPhases() & PhaseBit(static_cast<FramePhase>(phase))) phaseSystems[phase].push_back(&ref);
    if constexpr (!std::is_same_v<decltype(&T::OnObjectHidden), decltype(&WorldSystem::OnObjectHidden)>)
      hearHidden.push_back(&ref);
    if constexpr (!std::is_same_v<decltype(&T::OnObjectDestroyed), decltype(&WorldSystem::OnObjectDestroyed)>)
      hearDestroyed.push_back(&ref);
    return ref;
  }

  // State that lives as long as the app (what the game keeps at class level), made on first use.
  template <class T>
  T& AppState() {
    if (T* found = FindAppState<T>()) return *found;
    return EmplaceAppState<T>();
  }
  template <class T, class... A>
  T& EmplaceAppState(A&&... args) {
    auto made = std::make_shared<T>(std::forward<A>(args)...);
    T& ref = *made;
    std::erase_if(appState, [](const auto& entry) { return entry.first == TypeKeyOf<T>(); });
    appState.emplace_back(TypeKeyOf<T>(), std::shared_ptr<void>(made, made.get()));
    return ref;
  }
  template <class T>
  T* FindAppState() const {
    for (const auto& [type, state] : appState)
      if (type == TypeKeyOf<T>()) return static_cast<T*>(state.get());
    return nullptr;
  }

 private:
  friend class SceneObject;

  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void AwakeAndEnable(SceneObject& object);
  void QueueStart(Component& component);
  void RegisterComponent(Component& component, bool updates, bool lateUpdates);
  void RunPendingStarts();
  void DestroyPending();
  void DestroyBatch(const std::vector<SceneObject*>& roots);
  static void MarkDestroying(SceneObject& object);
  const Engine::Function<void(World&)>* FindScene(const std::string& name) const;
  void LoadRequestedScene();
  void LoadNow(const std::string& name);
  void StepSystems(FramePhase phase, float dt);

  static inline World* current = nullptr;

  std::vector<std::unique_ptr<SceneObject>> objects;  // creation order
  std::vector<SceneObject*> pendingActivation;
  std::vector<SceneObject*> destroyQueue;
  std::vector<Component*> updaters, lateUpdaters, pendingStarts;
  // Spare lists of the passes that run all game long (see BorrowedVector), so that once warm,
  // creating, destroying, hiding and showing objects allocate nothing but the objects themselves.
  std::vector<SceneObject*> spareBuilt, spareBatch, spareDoomed, spareChanged;
  std::uint64_t nextCreationOrder = 1;
  int buildDepth = 0;

  TemplateRegistry templates;
  std::vector<std::pair<std::string, Engine::Function<void(World&)>>> scenes;
  std::string activeScene;
  std::string requestedScene;
  bool loadRequested = false;
  bool loading = false;  // a load is tearing down or building: a request made now must wait

  bool inFrame = false;
  double time = 0;
  float deltaTime = 0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  Input input;

  // Systems and app state are looked up by a key per type: comparing type_info objects of
  // different types compares their names, which is most of the cost of a lookup in a frame.
  using TypeKey = const void*;
  template <class T>
  static TypeKey TypeKeyOf() {
    static constexpr char key = 0;
    return &key;
  }
  std::vector<std::pair<TypeKey, std::unique_ptr<WorldSystem>>> systems;
  // The same systems by a slot each type is given at its first look-up in any world: a cut's
  // frame looks up the routines and tweens a dozen times, and the walk over every system with a
  // key compare each cost several times what the slot does.
  static std::size_t NewSystemSlot();
  std::vector<WorldSystem*> bySlot;
  std::array<std::vector<WorldSystem*>, FramePhaseCount> phaseSystems;  // who steps in each phase
  // The systems that hear of hidden or destroyed objects, in the order they were made: an object
  // hidden or destroyed costs nothing in the systems that do not care, and a popup's hiding is
  // dozens of objects in one press.
  std::vector<WorldSystem*> hearHidden, hearDestroyed;
  std::vector<std::pair<TypeKey, std::shared_ptr<void>>> appState;
};

}  // namespace Engine
