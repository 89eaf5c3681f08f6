#pragma once

#include <string>
#include <string_view>

#include "platform/routines/routine.h"
#include "platform/routines/routine_handle.h"
#include "platform/routines/waits.h"
#include "platform/scene/component.h"

namespace Engine {

// A component that runs routines on its object. Routines stop when the object is hidden or
// destroyed; the rules are written down in routine_scheduler.h.
//
//   Engine::Routine Player::ChangeSpeed(float from, float to, float duration, float delay) {
//     co_await Engine::Seconds(delay);
//     ...
//   }
//   StartRoutine(ChangeSpeed(v, 2 * v, 0.5f, 1), "ChangeSpeed");
class Behaviour : public Component {
 public:
  // Runs the routine at once up to its first suspension. On a hidden object or one being
  // destroyed, logs an error and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  // Does nothing for a routine that has ended or been stopped, or an empty handle.
  void StopRoutine(RoutineHandle routine);
  // Every routine of that name started on this behaviour.
  void StopRoutine(std::string_view name);
  void StopRoutine(const char* name) { StopRoutine(std::string_view(name)); }
  void StopAllRoutines();

 protected:
  Behaviour() = default;
};

}  // namespace Engine
