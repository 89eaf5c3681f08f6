#pragma once

#include "platform/routines/behaviour.h"

// Marks every scene object the runner may stand on: the runner's ground ray tells what lies under
// it by this component.
class RoadPiece : public Engine::Behaviour {
 public:
  // Where every piece's renderer keeps its floor; index 0 is the sides. Pieces of one kind share
  // the floor material until a cut or the runner's passing gives a piece its own copy.
  static constexpr int FloorMaterial = 1;
};
