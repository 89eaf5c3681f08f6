#include "platform/physics/box_collider.h"

#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Engine {

void BoxCollider::SetCenter(Vec3 c) {
  center = c;
  OnShapeChanged();
}

void BoxCollider::SetSize(Vec3 s) {
  size = s;
  OnShapeChanged();
}

void BoxCollider::OnShapeChanged() {
  if (physics) physics->MarkStale(*this);
}

void BoxCollider::RenewCreationOrder() {
  // Physics keeps its colliders sorted by this order, so a registered one moves to its new place.
  Physics* registered = physics;
  if (registered) registered->Remove(*this);
  creationOrder = ++lastCreationOrder;
  if (registered) registered->Add(*this);
}

BoxBounds BoxCollider::Bounds() const {
  // The eight corners are the low corner plus any mix of the three transformed edges, so per axis
  // their bounds add up the edges' negative and positive parts. A quarter turn leaves one edge
  // per axis, which keeps the result exact; this runs again each time the collider moves.
  const Affine& world = GetTransform().World();
  const Vec3 low = world.ApplyToPoint(center - size * 0.5f);
  const Vec3 edges[3] = {world.axisX * size.x, world.axisY * size.y, world.axisZ * size.z};
  BoxBounds bounds{low, low};
  for (const Vec3& edge : edges) {
    (edge.x < 0 ? bounds.min.x : bounds.max.x) += edge.x;
    (edge.y < 0 ? bounds.min.y : bounds.max.y) += edge.y;
    (edge.z < 0 ? bounds.min.z : bounds.max.z) += edge.z;
  }
  return bounds;
}

// Awake always comes with an OnEnable, so registering there covers both.
void BoxCollider::OnEnable() { GetWorld().System<Physics>().Add(*this); }

void BoxCollider::OnDisable() {
  if (physics) physics->Remove(*this);
}

void BoxCollider::OnDestroy() {
  if (physics) physics->Remove(*this);
}

}  // namespace Engine
