#pragma once

#include "core/road_piece.h"

// One of the two strips a cut corner uses to close the gaps towards its neighbours: road to stand
// on, but not a corner to turn on.
class Filler : public RoadPiece {};
