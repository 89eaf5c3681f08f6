#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Engine {

// The one live instance of a manager class. A manager calls ClaimInstance() in its Awake: when
// another live instance already holds the place, the newcomer's object is destroyed and the
// call returns false, and the newcomer does nothing else.
//
//   class TileManager : public Behaviour, public SingleInstance<TileManager> { ... };
template <class T>
class SingleInstance {
 public:
  static T* Instance() { return instance.Get(); }

 protected:
  bool ClaimInstance() {
    T* self = static_cast<T*>(this);
    if (instance && instance.Get() != self) {
      self->GetWorld().Destroy(self->Object());
      return false;
    }
    instance = self;
    return true;
  }
  // Whether this object holds the place (a destroyed newcomer never does).
  bool IsInstance() const { return instance.Get() == static_cast<const T*>(this); }

 private:
  static inline Ref<T> instance;
};

}  // namespace Engine
