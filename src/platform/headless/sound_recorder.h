#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

namespace Engine {

// One sound as the headless backend heard it start.
struct PlayedSound {
  std::string name;        // the clip's
  float volume = 0;        // the source's own
  float heardVolume = 0;   // with the app's global volume on top
  float pitch = 1;
  bool loop = false;
  double time = 0;         // the world's clock
};

// The headless backend's ears: every start, in order, for tests to read. The global volume is
// kept as well, since muting silences sounds that are already playing.
class SoundRecorder : public AudioOutput {
 public:
  const std::vector<PlayedSound>& Played() const { return played; }
  float MasterVolume() const { return masterVolume; }

  void Start(std::uint32_t source, const SoundStart& start) override;
  void Stop(std::uint32_t /*source*/) override {}
  void SetMasterVolume(float volume) override { masterVolume = volume; }

 private:
  std::vector<PlayedSound> played;
  float masterVolume = 1;
};

}  // namespace Engine
