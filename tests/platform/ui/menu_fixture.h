#pragma once

#include "ui_fixture.h"

namespace Testing {

// A menu screen: a backdrop, a popup with a fade group holding a play button with a shadowed
// caption and a sound toggle. Its code lives apart from the allocation test, which replaces the
// allocator in its own file only.
class MenuTest : public UITest {
 protected:
  Engine::SceneObject* popup = nullptr;
  int clicks = 0;

  void SetUp() override;
  // A little of everything a menu does in a second of play: a tap, a press held and let go, the
  // popup hidden and shown, fading and moving, and the draw list rebuilt every frame.
  void PlayASecond();
};

}  // namespace Testing
