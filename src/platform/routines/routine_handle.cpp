#include "platform/routines/routine_handle.h"

namespace Engine::Detail {

// It takes no code to construct, so it is there before any routine starts.
RoutinePool RoutineSlots;

}  // namespace Engine::Detail
