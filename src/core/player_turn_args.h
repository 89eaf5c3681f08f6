#pragma once

#include "core/tap_type.h"
#include "platform/math/vec3.h"

// What the runner announces for every tap that turns or starts it. Both turn events of one tap
// receive the same record, so it cannot change between them.
class PlayerTurnArgs {
 public:
  constexpr PlayerTurnArgs(::TapType tapType, bool isOnRightCorner, Engine::Vec3 playerPos)
      : tapType(tapType), isOnRightCorner(isOnRightCorner), playerPos(playerPos) {}

  constexpr ::TapType TapType() const { return tapType; }
  // The corner just taken belongs to a right road: the runner now heads along +z. For an
  // initial tap it is the runner's current heading flag.
  constexpr bool IsOnRightCorner() const { return isOnRightCorner; }
  // The runner's world position when the tap was taken.
  constexpr Engine::Vec3 PlayerPos() const { return playerPos; }

 private:
  ::TapType tapType;
  bool isOnRightCorner;
  Engine::Vec3 playerPos;
};
