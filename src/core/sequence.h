#pragma once

#include <memory>
#include <vector>

// A designer-made run of roads: one straight-tile length per road, in world units.
struct Sequence {
  // Spawn the lengths in a fresh shuffled order every time the sequence comes round.
  bool IsRandom = false;
  std::vector<float> Segments;
};

// Sequences are shared, read-only designer data; an entry may be missing, as an unset asset
// reference would be.
using SequenceList = std::vector<std::shared_ptr<const Sequence>>;
