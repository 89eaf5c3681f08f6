/*
 * Keeps a clip with its settings and passes a snapshot of them to the world's AudioSystem, which
 * holds the play state under the id obtained in Awake.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

constexpr float LowestPitch = 0.01f;
constexpr float HighestPitch = 4.0f;

}  // namespace

// NaN is caught first, as clamp would let it through.
void AudioSource::SetVolume(float value) { volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// A pitch of 0 becomes 0.01, so a one-second clip lasts 100 seconds instead of for ever.
void AudioSource::SetPitch(float value) { pitch = std::isnan(value) ? 1.0f : std::clamp(value, LowestPitch, HighestPitch); }

void AudioSource::Awake() { id = GetWorld().System<AudioSystem>().AddSource(); }

void AudioSource::Play() {
  // Ids start at 1, so 0 means Awake has not run yet.
  if (!clip || id == 0) return;
  GetWorld().System<AudioSystem>().Play(id, {.clip = clip, .volume = volume, .pitch = pitch, .loop = loop});
}

void AudioSource::Stop() {
  if (id != 0) GetWorld().System<AudioSystem>().Stop(id);
}

bool AudioSource::IsPlaying() const { return id != 0 && GetWorld().System<AudioSystem>().IsPlaying(id); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
