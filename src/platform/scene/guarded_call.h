#pragma once

#include <exception>
#include <string>

#include "platform/log.h"
#include "platform/scene/scene_object.h"

namespace Engine {

// Runs one of a component's steps. A step that throws is logged with the object's name and the
// frame goes on, as a phone engine does: one failing behaviour must not end the game.
template <class Call>
void GuardedCall(const char* step, const SceneObject& object, Call&& call) {
#if defined(__cpp_exceptions)
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string(step) + " of \"" + object.Name() + "\" failed: " + error.what());
  } catch (...) {
    Log::Error(std::string(step) + " of \"" + object.Name() + "\" failed");
  }
#else
  (void)step;
  (void)object;
  call();
#endif
}

}  // namespace Engine
