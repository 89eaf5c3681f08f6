#pragma once

#include "platform/math/vec3.h"

namespace Engine {

// A world-space axis-aligned box.
struct BoxBounds {
  Vec3 min, max;
  bool operator==(const BoxBounds&) const = default;
};

}  // namespace Engine
