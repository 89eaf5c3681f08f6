#pragma once

#include "platform/scene/handle_pool.h"

namespace Engine {

class SceneObject;
class ObjectHandle;

namespace Detail {
// Every live scene object owns one slot, released when the object is destroyed, so old handles
// to it read empty instead of dangling.
using ObjectPool = HandlePool<ObjectHandle, SceneObject*>;
// A global rather than a function's static: handles are read a hundred times in the frame of a
// cut, and the static's guard made each read cost several times what the read itself does.
extern ObjectPool ObjectSlots;
inline ObjectPool& Objects() { return ObjectSlots; }
}  // namespace Detail

// A weak handle to a scene object: empty once the object has been destroyed.
class ObjectHandle {
 public:
  ObjectHandle() = default;

  SceneObject* Get() const {
    SceneObject* const* object = Detail::Objects().Get(id);
    return object ? *object : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;

 private:
  friend class SceneObject;
  explicit ObjectHandle(Detail::ObjectPool::Id id_) : id(id_) {}

  Detail::ObjectPool::Id id;
};

}  // namespace Engine
