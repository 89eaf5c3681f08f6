#pragma once

#include <string>
#include <vector>

namespace Engine {

// A recording in memory: mono samples from -1 to 1. Clips are made once and shared read-only by
// the sources that play them and by the sound backend's copies.
struct AudioClip {
  std::string name;
  int sampleRate = 0;
  std::vector<float> samples;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace Engine
