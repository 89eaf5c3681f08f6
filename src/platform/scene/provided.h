#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/scene_object.h"

namespace Engine {

// The live provider of an interface that a lower part of the game declares and a higher part
// implements, so the lower part can call it without linking the higher one: the run core asks
// "the screens" to open the tutorial without knowing the interface's library.
//
//   class RunScreens { public: static RunScreens* Instance() { return Provided<RunScreens>::Get(); } ... };
//   class UIManager : public Component, public SingleInstance<UIManager>, public RunScreens { ... };
//   void UIManager::Awake() { if (ClaimInstance()) Provided<RunScreens>::Provide(*this, *this); }
//
// Like a single instance, the registration reads empty once the provider's object is destroyed.
template <class Interface>
class Provided {
 public:
  static Interface* Get() { return owner ? target : nullptr; }
  static void Provide(Component& provider, Interface& implementation) {
    owner = provider.Object().Handle();
    target = &implementation;
  }

 private:
  static inline ObjectHandle owner;
  static inline Interface* target = nullptr;
};

}  // namespace Engine
