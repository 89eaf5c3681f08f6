/*
 * Runs the life of scene objects: creating them, waking and starting their components, stepping
 * them frame by frame and freeing them in batches. Objects made inside a build wait in
 * pendingActivation until the outermost build ends; components that need a start then wait in
 * pendingStarts for a frame's start pass. Destroy only marks and queues, and DestroyPending frees
 * at the frame's end or around a scene load. Scene requests made during a frame are likewise held
 * until its phases are over.
 */
#include "platform/scene/world.h"

#include <cassert>

#include "platform/log.h"
#include "platform/scene/borrowed_vector.h"
#include "platform/scene/guarded_call.h"

namespace Engine {

namespace {

// Children come before their parent: A holding B holding C gives C, B, A, so OnDestroy reaches the
// deepest objects first.
void CollectPostOrder(SceneObject& object, std::vector<SceneObject*>& out) {
  for (Transform* child : object.GetTransform().Children()) CollectPostOrder(child->Object(), out);
  out.push_back(&object);
}

}  // namespace

World::World() {
  assert(current == nullptr && "only one world at a time");
  current = this;
}

World::~World() {
  std::vector<SceneObject*> roots = RootObjects();
  DestroyBatch(roots);
  // These lists point into systems without owning them. They are emptied after the batch, which
  // still reports to hearDestroyed, and before the systems are freed.
  for (auto& stepping : phaseSystems) stepping.clear();
  hearHidden.clear();
  hearDestroyed.clear();
  // A system's destructor may look up another: it finds only those not yet gone, as it would in
  // the list alone.
  while (!systems.empty()) {
    bySlot.clear();
    systems.pop_back();
  }
  bySlot.clear();
  while (!appState.empty()) appState.pop_back();
  current = nullptr;
}

// The game runs on one thread.
std::size_t World::NewSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

// --- objects -------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
  SceneObject& object = *objects.back();
  object.creationOrder = nextCreationOrder++;
  if (parent) {
    object.transform.SetParent(parent);
    // SetParent leaves the shown state alone, so it is taken over here. A new object's activeSelf
    // is true, which makes the parent's state the whole answer.
    object.activeInHierarchy = parent->Object().ActiveInHierarchy();
  }
  if (buildDepth > 0) {
    // While this flag is set, Attach and SetActive hold their callbacks back. Outside a build, a
    // component added to a shown object wakes as it is attached.
    object.pendingActivation = true;
    pendingActivation.push_back(&object);
  }
  return object;
}

SceneObject* World::Instantiate(std::string_view templateName, Vec3 position, float yaw, Transform* parent) {
  const TemplateBuilder* builder = templates.Find(templateName);
  if (!builder) {
    Log::Error("Unknown template \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  // "Prefabs/Road/Piece0" gives "Piece0". Without a slash rfind returns npos, and npos + 1 wraps
  // to 0, so the whole name is kept.
  std::string_view shortName = templateName.substr(templateName.rfind('/') + 1);
  SceneObject* root = nullptr;
  Build([&] {
    root = &CreateObject(std::string(shortName), parent);
    // Position and yaw are world values even under a parent, and are set first so that the builder
    // can already read them.
    root->transform.SetPosition(position);
    root->transform.SetYaw(yaw);
    (*builder)(*root);
  });
  return root;
}

void World::EndBuild() {
  if (--buildDepth > 0) return;
  BorrowedVector<SceneObject*> built(spareBuilt);
  // Swapped out because an Awake may build more objects, which would otherwise grow the list being
  // walked.
  built->swap(pendingActivation);
  // All flags drop before the first Awake, so a component that an Awake adds to another object of
  // this build is woken rather than held back.
  for (SceneObject* object : *built) object->pendingActivation = false;
  for (SceneObject* object : *built)
    if (object->ActiveInHierarchy() && !object->IsDestroying()) AwakeAndEnable(*object);
}

void World::RegisterComponent(Component& component, bool updates, bool lateUpdates) {
  if (updates) updaters.push_back(&component);
  if (lateUpdates) lateUpdaters.push_back(&component);
}

void World::AwakeAndEnable(SceneObject& object) {
  // By index: an Awake may add further components, which then run their steps here too.
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    // The component is held by pointer, so this reference stays good when an Awake makes the
    // vector grow.
    Component& component = *object.components[i];
    if (!component.awoken) {
      // Set before the call: an Awake that adds a component re-enters this function through Attach
      // and must not be woken twice.
      component.awoken = true;
      // One woken hidden waits for its showing to join the starts: until then it could not start,
      // and every frame's pass over the starts would step over it.
      if (object.ActiveInHierarchy()) QueueStart(component);
      GuardedCall("Awake", object, [&] { component.Awake(); });
    }
    // The shown state is read afresh, since Awake may have hidden the object.
    if (object.ActiveInHierarchy() && !component.enabledNotified) {
      component.enabledNotified = true;
      QueueStart(component);
      if (component.hearsEnable) GuardedCall("OnEnable", object, [&] { component.OnEnable(); });
    }
  }
}

void World::QueueStart(Component& component) {
  // With no Start to hear and no updates to hold back, the component counts as started at once and
  // never enters the queue.
  if (!component.waitsForStart) {
    component.started = true;
    return;
  }
  if (component.startQueued) return;
  component.startQueued = true;
  pendingStarts.push_back(&component);
}

void World::AwakeHidden(SceneObject& root) {
  if (root.IsDestroying() || root.pendingActivation) return;
  if (!root.ActiveInHierarchy()) AwakeAndEnable(root);  // hidden: it only wakes
  // Children() returns a copy, so an Awake may add or move children during the walk.
  for (SceneObject* child : root.Children()) AwakeHidden(*child);
}

void World::Activate(SceneObject& object) {
  if (!object.IsDestroying()) AwakeAndEnable(object);
}

void World::Deactivate(SceneObject& object) {
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    Component& component = *object.components[i];
    // Only a component that was told of the showing is told of the hiding, which keeps OnEnable
    // and OnDisable paired.
    if (component.enabledNotified) {
      component.enabledNotified = false;
      if (component.hearsDisable) GuardedCall("OnDisable", object, [&] { component.OnDisable(); });
    }
  }
  if (object.HiddenNoticeAsked())
    for (WorldSystem* system : hearHidden) system->OnObjectHidden(object);
}

void World::Destroy(SceneObject& object) {
  // The marks reach all descendants, so destroying a child after its parent ends here. In the
  // other order both are queued, and DestroyPending drops the child.
  if (object.destroying) return;
  MarkDestroying(object);
  destroyQueue.push_back(&object);
}

void World::MarkDestroying(SceneObject& object) {
  object.destroying = true;
  for (Transform* child : object.transform.Children()) MarkDestroying(child->Object());
}

void World::DestroyPending() {
  // OnDisable and OnDestroy may destroy further objects; these land in the emptied queue and go in
  // the next round.
  while (!destroyQueue.empty()) {
    BorrowedVector<SceneObject*> batch(spareBatch);
    batch->swap(destroyQueue);
    // A root whose ancestor is also in the batch goes with that ancestor.
    std::erase_if(*batch, [](SceneObject* object) {
      // If kept, such an object would be collected twice and hear OnDestroy twice.
      for (SceneObject* p = object->Parent(); p; p = p->Parent())
        if (p->destroying) return true;
      return false;
    });
    DestroyBatch(*batch);
  }
}

void World::DestroyBatch(const std::vector<SceneObject*>& roots) {
  BorrowedVector<SceneObject*> doomed(spareDoomed);
  for (SceneObject* root : roots) CollectPostOrder(*root, *doomed);
  // LoadNow and the destructor pass roots that Destroy may never have marked.
  for (SceneObject* object : *doomed) object->destroying = true;

  // Every callback runs before anything is freed, so handles stay readable while they run.
  for (SceneObject* object : *doomed) {
    for (std::size_t i = 0; i < object->components.size(); ++i) {
      Component& component = *object->components[i];
      if (component.enabledNotified) {
        component.enabledNotified = false;
        if (component.hearsDisable) GuardedCall("OnDisable", *object, [&] { component.OnDisable(); });
      }
      // A component that never woke hears no OnDestroy.
      if (component.awoken) GuardedCall("OnDestroy", *object, [&] { component.OnDestroy(); });
    }
    for (WorldSystem* system : hearDestroyed) system->OnObjectDestroyed(*object);
  }

  // Marked only now that no game code runs before they go: a batch started from a callback above
  // (a frame stepped inside one) must not take these objects for its own.
  for (SceneObject* object : *doomed) {
    object->doomed = true;
    for (auto& component : object->components) component->dying = true;
  }
  auto isDying = [](Component* c) { return c->dying; };
  std::erase_if(updaters, isDying);
  std::erase_if(lateUpdaters, isDying);
  // A Start that threw leaves its emptied slot behind until the next start pass.
  std::erase_if(pendingStarts, [](Component* c) { return !c || c->dying; });
  std::erase_if(pendingActivation, [](SceneObject* o) { return o->destroying; });

  // Unlinks each root from a parent that may live on, which would otherwise keep a pointer to a
  // freed child.
  for (SceneObject* root : roots) root->transform.SetParent(nullptr);
  // Each object's destructor releases its handle slot, so handles and Refs to it read empty from
  // here on.
  std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->doomed; });
}

SceneObject* World::FindObject(std::string_view name) const {
  // Hidden objects are found too, and of several with one name the earliest created wins.
  for (const auto& object : objects)
    if (!object->IsDestroying() && object->Name() == name) return object.get();
  return nullptr;
}

std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects)
    if (!object->Parent()) roots.push_back(object.get());
  return roots;
}

// --- scenes --------------------------------------------------------------------------------

void World::RegisterScene(std::string name, Engine::Function<void(World&)> build) {
  for (auto& scene : scenes) {
    if (scene.first == name) {
      scene.second = std::move(build);
      return;
    }
  }
  scenes.emplace_back(std::move(name), std::move(build));
}

const Engine::Function<void(World&)>* World::FindScene(const std::string& name) const {
  for (const auto& scene : scenes)
    if (scene.first == name) return &scene.second;
  return nullptr;
}

void World::LoadScene(const std::string& name) {
  // Checked before the name is stored, because LoadNow dereferences what FindScene returns.
  if (!FindScene(name)) {
    Log::Error("Unknown scene \"" + name + "\"");
    return;
  }
  // Only a first load, asked for outside any frame or load, runs at once. Otherwise the request
  // waits, and a later one replaces it.
  if (activeScene.empty() && !loading && !inFrame) {
    LoadNow(name);
    return;
  }
  requestedScene = name;
  loadRequested = true;
}

void World::LoadRequestedScene() {
  if (!loadRequested) return;
  // Cleared first, so that a request made during the load is kept for the next call.
  loadRequested = false;
  LoadNow(requestedScene);
}

void World::LoadNow(const std::string& name) {
  const auto build = *FindScene(name);  // a copy: the builder may register scenes
  loading = true;
  std::vector<SceneObject*> leaving;
  for (SceneObject* root : RootObjects())
    if (!root->SurvivesReload()) leaving.push_back(root);
  DestroyBatch(leaving);
  // Clears what was queued earlier or by the leaving objects' callbacks before the new scene is
  // built.
  DestroyPending();

  activeScene = name;
  Build([&] { build(*this); });
  loading = false;
  SceneLoaded.Raise(activeScene, SceneLoadMode::Single);
  // A manager that loses ClaimInstance to one that survived the reload is only queued during the
  // build, and goes here.
  DestroyPending();
}

// --- frames --------------------------------------------------------------------------------

void World::RunPendingStarts() {
  // By index: a Start may create components, which start in this same pass.
  for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* component = pendingStarts[i];
    if (!component || component->started) continue;
    SceneObject& object = component->Object();
    // A component hidden before its start stays queued, and a later pass tries it again.
    if (!object.ActiveInHierarchy() || object.IsDestroying() || !component->enabledNotified) continue;
    // Set before the call, so a Start that throws is not repeated and the component still gets its
    // updates.
    component->started = true;
    // Emptied rather than erased, which keeps the indexes steady until the sweep below.
    pendingStarts[i] = nullptr;
    if (component->hearsStart) GuardedCall("Start", object, [&] { component->Start(); });
  }
  std::erase(pendingStarts, nullptr);
}

void World::StepSystems(FramePhase phase, float dt) {
  // By index: a step may create another system.
  const std::vector<WorldSystem*>& stepping = phaseSystems[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < stepping.size(); ++i) stepping[i]->Step(phase, dt);
}

void World::Frame(float dt) {
  LoadRequestedScene();  // asked for between frames
  inFrame = true;
  deltaTime = dt;
  time += dt;
  ++frameCount;

  StepSystems(FramePhase::Input, dt);
  RunPendingStarts();

  // A component added by an Update has not started yet, so leaving it out of the count costs it
  // nothing.
  const std::size_t updateCount = updaters.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    Component* component = updaters[i];
    const SceneObject& object = component->Object();
    // Tested at each turn, as an earlier Update in this pass may have hidden or destroyed the
    // object.
    if (component->started && object.ActiveInHierarchy() && !object.IsDestroying())
      GuardedCall("Update", object, [&] { component->Update(dt); });
  }

  StepSystems(FramePhase::Routines, dt);
  StepSystems(FramePhase::Tweens, dt);

  const std::size_t lateCount = lateUpdaters.size();
  for (std::size_t i = 0; i < lateCount; ++i) {
    Component* component = lateUpdaters[i];
    const SceneObject& object = component->Object();
    if (component->started && object.ActiveInHierarchy() && !object.IsDestroying())
      GuardedCall("LateUpdate", object, [&] { component->LateUpdate(dt); });
  }

  StepSystems(FramePhase::Triggers, dt);
  StepSystems(FramePhase::Effects, dt);

  DestroyPending();
  inFrame = false;

  // Serves a request made during the frame; one made while this load runs waits for the next
  // Frame.
  LoadRequestedScene();
}

}  // namespace Engine
