#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vec2.h"
#include "platform/scene/object_handle.h"

namespace Engine {
class World;
class SceneObject;
}  // namespace Engine

// Where a player's finger would go to press a control: the middle of the control's rectangle on
// the screen, checked by the interface's own hit test, so a control that is hidden, covered by
// another element or not taking taps cannot be pressed, just as a person could not press it.
class UiFinger {
 public:
  struct Aim {
    std::optional<Engine::Vec2> at{};  // screen pixels, when the control can be pressed
    std::string problem{};             // why not, otherwise: names the control and what is wrong
    Engine::ObjectHandle control{};    // the control, when it can be pressed
  };

  // The shown control of that object name (a button or a toggle), looked for across the scene;
  // "Screen/Control" names a control somewhere under a shown object named Screen.
  static Aim AimAt(Engine::World& world, std::string_view controlName);
  // The same for one control already found (of several with one name, say); a problem names it
  // by `name`, or by its path when none is given.
  static Aim AimAt(Engine::World& world, const Engine::SceneObject& control, std::string_view name = {});
  // The shown control of that name, as AimAt looks for it; null when there is none.
  static const Engine::SceneObject* Find(Engine::World& world, std::string_view controlName);
  // Whether a control of that name is on screen and takes taps.
  static bool CanPress(Engine::World& world, std::string_view controlName) {
    return AimAt(world, controlName).at.has_value();
  }
  // The object's path from its root, as the interface dump names elements ("UIManager/…").
  static std::string PathOf(const Engine::SceneObject& object);
};
