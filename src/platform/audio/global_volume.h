#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

// The volume every sound of the app is played at, 0 (silent) to 1: what the platform's master
// output would be. App state (world.AppState<GlobalVolume>()), so it holds through every scene
// reload; the sound backend reads it when it mixes.
class GlobalVolume {
 public:
  float Volume() const { return volume; }
  // Clamped to 0..1; a value that is not a number counts as silent.
  void SetVolume(float value) { volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

 private:
  float volume = 1;
};

}  // namespace Engine
