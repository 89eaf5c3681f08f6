#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace Engine {

// One start of a source's clip, as the backend is told of it.
struct SoundStart {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // the source's own, before the app's global volume
  float pitch = 1;
  bool loop = false;
  double time = 0;  // the world's clock when it started
};

// Where sounds are heard: OpenAL in a window, a recording in the headless backend. Sources are
// known by the id the audio system gave them.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The source starts its clip from the beginning; one that is playing restarts.
  virtual void Start(std::uint32_t source, const SoundStart& start) = 0;
  virtual void Stop(std::uint32_t source) = 0;
  // The app's global volume, which scales every source, playing or not.
  virtual void SetMasterVolume(float volume) = 0;
  // Once a frame, after the frame's sounds have started.
  virtual void Update() {}
  // The app went to the background and back: what plays holds still meanwhile, as the game does.
  virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace Engine
