#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/vec3.h"
#include "platform/physics/collider.h"

namespace Engine {

class Physics;

// A box in the object's local space (a centre and a size), seen by rays and trigger volumes
// while its object is shown. Its world box is the bounds of the eight transformed corners, so a
// quarter-turned or non-uniformly scaled box is covered exactly and any other yaw conservatively.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : creationOrder(++lastCreationOrder) {}

  Vec3 Center() const { return center; }
  void SetCenter(Vec3 c);
  Vec3 Size() const { return size; }
  // A negative extent covers the same box as its positive one.
  void SetSize(Vec3 s);

  BoxBounds Bounds() const override;

  // Where it stands in the order of creation that ties and trigger pairs follow.
  std::uint64_t CreationOrder() const { return creationOrder; }
  // From now on it counts as the collider made last, as a new one would: for an object used again
  // instead of made anew (a pool's copy). While shown it leaves and rejoins the physics, so its
  // pairs end silently and an overlap is a fresh enter.
  void RenewCreationOrder();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnShapeChanged() override;

 private:
  friend class Physics;

  static inline std::uint64_t lastCreationOrder = 0;

  Vec3 center{};
  Vec3 size = Vec3::One();
  // Ties between colliders go to the one made first, so results never depend on the order
  // in which objects happened to be shown.
  std::uint64_t creationOrder;
  Physics* physics = nullptr;  // set while registered, that is while the object is shown
  std::size_t cacheIndex = 0;  // where the physics keeps it and its world box, while registered
};

}  // namespace Engine
