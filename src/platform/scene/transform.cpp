/*
 * Places a node in its tree through matrices composed on demand. Setters write local values and
 * turn the subtree stale; World() rebuilds a stale matrix when it is next read, bringing its
 * parents up to date first. The world-space setters convert through the parent and end in the
 * local ones.
 */
#include "platform/scene/transform.h"

#include <algorithm>

namespace Engine {

void Transform::MarkChanged() {
  changeStamp = ++changeCount;
  // A stale world has only stale worlds below it, and their stamps moved when they went stale.
  if (!worldValid) return;
  worldValid = false;
  for (Transform* child : children) child->MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition = p;
  MarkChanged();
}

void Transform::SetLocalYaw(float degrees) {
  localYaw = degrees;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale = s;
  MarkChanged();
}

void Transform::MarkTreeChanged() {
  const unsigned long long stamp = ++treeChangeCount;
  for (Transform* at = this; at; at = at->parent) at->treeStamp = stamp;
}

const Affine& Transform::World() const {
  if (!worldValid) {
    // Composing through parent->World() makes every ancestor valid too, the rule that lets
    // MarkChanged stop at a stale node.
    Affine local = Affine::FromTrs(localPosition, localYaw, localScale);
    world = parent ? parent->World() * local : local;
    worldValid = true;
  }
  return world;
}

float Transform::Yaw() const { return parent ? parent->Yaw() + localYaw : localYaw; }

void Transform::SetPosition(Vec3 worldPosition) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// Under a parent at yaw 90, a world yaw of 120 is stored as 30.
void Transform::SetYaw(float worldDegrees) { SetLocalYaw(parent ? worldDegrees - parent->Yaw() : worldDegrees); }

Vec3 Transform::LossyScale() const {
  const Affine& w = World();
  return {w.axisX.Length(), w.axisY.Length(), w.axisZ.Length()};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent) return;
  for (Transform* p = newParent; p; p = p->parent)
    if (p == this) return;  // would make a loop
  // Read before the link changes, while both still compose through the old parent.
  Vec3 position = Position();
  float yaw = Yaw();
  if (parent) {
    std::erase(parent->children, this);
    // The old chain needs its own stamp, as the later call climbs only the new one.
    parent->MarkTreeChanged();
  }
  parent = newParent;
  MarkTreeChanged();
  if (parent) parent->children.push_back(this);
  worldValid = true;  // force MarkChanged to walk the subtree
  MarkChanged();
  if (keepWorld) {
    SetPosition(position);
    SetYaw(yaw);
  }
}

}  // namespace Engine
