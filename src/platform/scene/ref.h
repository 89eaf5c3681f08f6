#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/scene_object.h"

namespace Engine {

// A weak handle to a component: reads empty once its object has been destroyed, so "is the
// instance still alive" is simply `if (ref)`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) : owner(component ? component->Object().Handle() : ObjectHandle()), target(component) {}  // NOLINT

  T* Get() const { return owner ? target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset() { *this = Ref(); }

 private:
  ObjectHandle owner;
  T* target = nullptr;
};

}  // namespace Engine
