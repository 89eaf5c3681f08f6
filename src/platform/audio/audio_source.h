#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace Engine {

// Plays one clip on its object, with its own volume, pitch and loop flag. The app's global
// volume scales it on top. A source stops when its object is destroyed.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  // Volume and pitch are taken when the clip starts; a sound that plays keeps the ones it began with.
  float Volume() const { return volume; }
  // Clamped to 0..1, as a mixer channel would be.
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  // A factor of speed and pitch together; kept above a small floor so a clip always ends.
  void SetPitch(float value);

  // Starts the clip from its beginning, with the volume and pitch set now; a clip that is
  // playing restarts. Without a clip nothing happens.
  void Play();
  void Stop();
  bool IsPlaying() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::uint32_t id = 0;
};

}  // namespace Engine
