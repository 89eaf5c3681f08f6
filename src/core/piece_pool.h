#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"

namespace Engine {
class SceneObject;
}

// Copies of one template kept hidden while out of use, so that the road's pieces come back as new
// ones instead of being destroyed and made again: once a pool is stocked, laying a road or cutting
// one makes no objects. A pool sits on the object of the part that uses it, so it belongs to the
// scene and goes at a scene load together with the copies it keeps.
//
// Copies are made hidden, so their Awake waits for the first Take, as an object created hidden
// does. Given back, a copy is hidden at once (OnDisable runs, its routines stop, its colliders
// leave their pairs without an exit) and its tree is put back as the template built it: each
// object's local place, yaw and scale and, below the root, its shown flag, and each renderer's
// materials, so that own copies are let go.
// Taken, it is placed as Instantiate would place a new copy, its colliders take the newest places
// in the order of creation (among themselves in the order they were made), and it is shown, so
// OnEnable runs as for a new copy and an overlap with a body is a fresh enter. Awake and Start
// run once in a copy's life, and its components keep their place in the update order: what a
// piece needs for each use belongs in OnEnable or in whoever takes it. A copy is never destroyed
// between uses, so a handle to it stays alive through Give and Take: what holds one past a
// piece's Give must not mistake the next use for the same piece.
class PiecePool : public Engine::Component {
 public:
  explicit PiecePool(std::string templateName_) : templateName(std::move(templateName_)) {}

  // The pool of that template on owner, added to it the first time.
  static PiecePool& On(Engine::SceneObject& owner, const std::string& templateName);

  const std::string& TemplateName() const { return templateName; }

  // A shown root copy at a world position and yaw: a kept one if there is any, else a new one.
  // Null, with the world's error logged, when the template is unknown.
  Engine::SceneObject* Take(Engine::Vec3 position, float yaw);
  // Hides the copy and keeps it for a later Take. A copy already kept stays kept once.
  void Give(Engine::SceneObject& copy);
  // Makes hidden copies until `total` have been made, so that the takes to come find them: for a
  // scene's start, which is a loading moment anyway.
  void Stock(int total);

  // Copies made so far, and those kept now.
  int Made() const { return made; }
  int Kept() const { return static_cast<int>(kept.size()); }

 private:
  // One object of a copy's tree as the template built it, in depth-first order from the root.
  struct BuiltObject {
    Engine::Vec3 localPosition;
    float localYaw = 0;
    Engine::Vec3 localScale;
    bool activeSelf = true;
    std::size_t componentCount = 0;
  };
  // A component of the tree: which object, and where in its components.
  struct Place {
    std::size_t object = 0;
    std::size_t component = 0;
  };
  struct BuiltRenderer {
    Place place;
    std::vector<Engine::MaterialPtr> materials;
  };

  bool MakeHiddenCopy();
  void Learn(Engine::SceneObject& copy);
  // The copy's objects in depth-first order into `tree`; false if the tree is not the one learnt.
  bool Walk(Engine::SceneObject& copy);
  void WalkFrom(Engine::SceneObject& object);
  Engine::Component& At(Place place) const;
  void Restore(Engine::SceneObject& copy);
  void RenewColliders(Engine::SceneObject& copy);

  std::string templateName;
  std::vector<Engine::ObjectHandle> kept;
  int made = 0;

  // Learnt from the first copy: every copy of a template is built alike.
  bool learnt = false;
  // What the template adds to the yaw it is made with (a left corner turns itself a quarter).
  float templateYaw = 0;
  std::vector<BuiltObject> builtObjects;
  std::vector<BuiltRenderer> builtRenderers;
  // In the order the colliders were made.
  std::vector<Place> colliders;

  // Reused by every walk, so giving and taking allocate nothing.
  std::vector<Engine::SceneObject*> tree;
};
