#pragma once

#include <vector>

#include "platform/math/affine.h"
#include "platform/math/vec3.h"

namespace Engine {

class SceneObject;

// Where an object sits: local position, yaw (degrees about +y) and scale relative to its parent.
// World values are composed through the parents and cached until something above changes.
class Transform {
 public:
  explicit Transform(SceneObject& owner_) : owner(owner_) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner; }

  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 p);
  float LocalYaw() const { return localYaw; }
  void SetLocalYaw(float degrees);
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 s);

  Vec3 Position() const { return World().origin; }
  void SetPosition(Vec3 worldPosition);
  float Yaw() const;
  void SetYaw(float worldDegrees);
  // The world size of the local unit axes, as a renderer or a collider sees them.
  Vec3 LossyScale() const;

  const Affine& World() const;
  Vec3 TransformPoint(Vec3 local) const { return World().ApplyToPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return World().InversePoint(world); }

  Transform* Parent() const { return parent; }
  const std::vector<Transform*>& Children() const { return children; }
  // Reparents; with keepWorld the world position and yaw stay as they are.
  void SetParent(Transform* newParent, bool keepWorld = false);

  // Moves on whenever any transform anywhere changes; caches of world-space data compare it.
  static unsigned long long ChangeCount() { return changeCount; }
  // Moves on whenever a transform at or below this one gets or loses a parent, or its object is
  // renamed: what was found in this tree by names and places stays right while it stays.
  unsigned long long TreeStamp() const { return treeStamp; }
  // Moves on when this transform's world placement changes (its own setters, an ancestor's, a new
  // parent) after World() was last read, so what was worked out from World() together with the
  // stamp stays right while the stamp stays. Changes above a world that is already stale do not
  // walk down to it again: the stamp moved when it went stale.
  unsigned long long ChangeStamp() const { return changeStamp; }

 private:
  friend class SceneObject;
  void MarkChanged();
  // The tree stamp moves on here and above.
  void MarkTreeChanged();

  SceneObject& owner;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vec3 localPosition{};
  float localYaw = 0;
  Vec3 localScale = Vec3::One();
  mutable Affine world;
  mutable bool worldValid = false;
  unsigned long long changeStamp = 0;
  unsigned long long treeStamp = 0;
  static inline unsigned long long changeCount = 0;
  static inline unsigned long long treeChangeCount = 0;
};

}  // namespace Engine
