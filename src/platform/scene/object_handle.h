#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;

namespace Detail {
// Every live scene object owns one slot; the slot's generation moves on when the object is
// destroyed, so old handles to it read empty instead of dangling.
struct ObjectSlot {
  SceneObject* object = nullptr;
  std::uint32_t generation = 1;
};
std::vector<ObjectSlot>& ObjectSlots();
}  // namespace Detail

// A weak handle to a scene object: empty once the object has been destroyed.
class ObjectHandle {
 public:
  ObjectHandle() = default;

  SceneObject* Get() const {
    if (index == 0) return nullptr;
    const Detail::ObjectSlot& slot = Detail::ObjectSlots()[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;

 private:
  friend class SceneObject;
  ObjectHandle(std::uint32_t index_, std::uint32_t generation_) : index(index_), generation(generation_) {}

  std::uint32_t index = 0;  // slot 0 is never used, so a default handle is empty
  std::uint32_t generation = 0;
};

}  // namespace Engine
