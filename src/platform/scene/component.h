#pragma once

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;

// Behaviour attached to a scene object. Override the steps you need; the world calls them in a
// fixed order (see World):
//   Awake, OnEnable  when the object is created shown (or first shown), before creation returns
//   Start            once, before the component's first Update
//   Update, LateUpdate every frame while the object is shown
//   OnDisable        when the object is hidden or destroyed while shown
//   OnDestroy        at the end of the frame in which the object was destroyed
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  bool HasStarted() const { return started; }

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner = nullptr;
  bool awoken = false;
  bool enabledNotified = false;  // OnEnable ran and OnDisable has not yet
  bool started = false;
  bool startQueued = false;  // in the world's list of starts to come
  bool dying = false;  // its object is being deleted; the world drops it from every list
  // Whether its class has OnEnable, OnDisable or Start of its own: pooled pieces are shown and
  // hidden by the dozen, a popup's first showing starts a hundred components, and calling an
  // empty step still costs a guarded call.
  bool hearsEnable = true;
  bool hearsDisable = true;
  bool hearsStart = true;
  // Whether the start pass has anything to do for it: a Start to call, or an Update or LateUpdate
  // that waits for it. The rest (transforms, graphics, labels) count as started once enabled, so
  // showing a screen of them does not queue each one for the next pass.
  bool waitsForStart = true;
};

}  // namespace Engine
