#pragma once

#include <cstddef>

#include "platform/render/material.h"

// The shared floor materials of the road's pieces and of the falling strips, which the material
// keeper retiles after every cut. Made once with the templates that use them, so they outlive
// scene reloads.
//
// Every floor is one texture repeat per 5 world units across the uncut road, u along a piece's
// local x from its -x side and v along its local z from its -z side. A straight tile's u runs
// across its road from the side a left cut takes (0) to the side a right cut takes (1); a corner
// carries two such roads at once, its own road's across u and the road it is reached from across
// v, which the fillers and the strips falling from either continue.
struct RoadMaterials {
  Engine::MaterialPtr TileFloorMat;
  Engine::MaterialPtr CornerLeftFloorMat, CornerRightFloorMat;
  Engine::MaterialPtr BackFillerLeftFloorMat, BackFillerRightFloorMat;
  Engine::MaterialPtr ForwardFillerLeftFloorMat, ForwardFillerRightFloorMat;
  // Strips of the left roads' pieces (a left corner with its fillers, a left tile) and of the right
  // roads' pieces.
  Engine::MaterialPtr LeftFalling0Mat, LeftFalling1Mat, LeftFalling2Mat;
  Engine::MaterialPtr RightFalling0Mat, RightFalling1Mat, RightFalling2Mat;

  // The falling material the falling template of that index (0..2 a row along x, first to third
  // piece; 3..5 a row along z) draws its floor with: the piece it is cut from decides. A row along
  // x runs along a left corner and its forward filler, a left tile, then the back filler of the
  // next (right) corner; a row along z along a right corner and its forward filler, a right tile,
  // then along the next (left) corner. Null past the sixth.
  const Engine::MaterialPtr& FallingFloorOf(std::size_t fallingTemplate) const {
    static const Engine::MaterialPtr None;
    switch (fallingTemplate) {
      case 0: return LeftFalling1Mat;
      case 1: return LeftFalling2Mat;
      case 2: return RightFalling0Mat;
      case 3: return RightFalling1Mat;
      case 4: return RightFalling2Mat;
      case 5: return LeftFalling0Mat;
      default: return None;
    }
  }
};
