#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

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

// The headless backend's ears: the starts, in order, for tests to read. The global volume is
// kept as well, since muting silences sounds that are already playing.
//
// A bot left playing for hours starts tens of thousands of sounds that nobody reads, so only the
// latest `capacity` starts are kept: about fifty of the bot's runs, far more than a test's
// scenario hears, so a test still reads every one.
class SoundRecorder : public AudioOutput {
 public:
  static constexpr std::size_t DefaultCapacity = 1024;

  explicit SoundRecorder(std::size_t capacity_ = DefaultCapacity) : capacity(capacity_) {}

  // The kept starts, oldest first.
  const std::deque<PlayedSound>& Played() const { return played; }
  // The starts let go from the front to stay within the capacity.
  std::uint64_t Dropped() const { return dropped; }
  float MasterVolume() const { return masterVolume; }

  void Start(std::uint32_t source, const SoundStart& start) override;
  void Stop(std::uint32_t /*source*/) override {}
  void SetMasterVolume(float volume) override { masterVolume = volume; }

 private:
  std::size_t capacity;
  std::deque<PlayedSound> played;
  std::uint64_t dropped = 0;
  float masterVolume = 1;
};

}  // namespace Engine
