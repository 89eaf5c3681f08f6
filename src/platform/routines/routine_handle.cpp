#include "platform/routines/routine_handle.h"

namespace Engine::Detail {

std::vector<RoutineSlot>& RoutineSlots() {
  static std::vector<RoutineSlot> slots(1);  // slot 0 stays empty
  return slots;
}

}  // namespace Engine::Detail
