/*
 * Forwards routine calls to the world's scheduler, passing this behaviour along as the one they
 * concern.
 */
#include "platform/routines/behaviour.h"

#include <utility>

#include "platform/routines/routine_scheduler.h"
#include "platform/scene/world.h"

namespace Engine {

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
  // The routine and its name arrive by value and are moved on, so a caller's temporaries are not
  // copied here.
  return GetWorld().System<RoutineScheduler>().Start(*this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(RoutineHandle routine) { GetWorld().System<RoutineScheduler>().Stop(*this, routine); }

void Behaviour::StopRoutine(std::string_view name) { GetWorld().System<RoutineScheduler>().Stop(*this, name); }

void Behaviour::StopAllRoutines() { GetWorld().System<RoutineScheduler>().StopAll(*this); }

}  // namespace Engine
