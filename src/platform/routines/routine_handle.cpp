#include "platform/routines/routine_handle.h"

namespace Engine::Detail {

RoutinePool& Routines() {
  static RoutinePool routines;
  return routines;
}

}  // namespace Engine::Detail
