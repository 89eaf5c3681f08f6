/*
 * Keeps a list of started sounds, timed by the world's clock, and mirrors it to the backend if
 * there is one. Play and Stop change the list before they tell the output, while IsPlaying answers
 * from the list and clock alone. Step drops ended sounds, and Replace starts the remaining ones on
 * a new output.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/global_volume.h"
#include "platform/scene/world.h"

namespace Engine {

void AudioSystem::Replace(std::unique_ptr<AudioOutput> next) {
  output = std::move(next);
  // No real volume is negative, so the sync below is sure to tell the new output its volume.
  masterVolume = -1;
  if (!output) return;
  SyncMasterVolume();
  // Sounds may have ended since the last Step; left in the list, they would be started again.
  std::erase_if(playing, [this](const Playing& p) { return !StillPlaying(p); });
  for (const Playing& p : playing) output->Start(p.source, p.start);
}

void AudioSystem::SyncMasterVolume() {
  const float volume = world.AppState<GlobalVolume>().Volume();
  if (volume == masterVolume || !output) return;
  masterVolume = volume;
  output->SetMasterVolume(volume);
}

void AudioSystem::Play(std::uint32_t source, SoundStart start) {
  if (!start.clip) return;
  // A restart resets the clock time as well, so the clip's full length counts again.
  start.time = world.Time();
  auto found = std::find_if(playing.begin(), playing.end(), [source](const Playing& p) { return p.source == source; });
  if (found != playing.end())
    found->start = start;
  else
    playing.push_back({source, start});
  if (!output) return;
  // Sent before the start, so the sound doesn't begin at an outdated volume.
  SyncMasterVolume();
  output->Start(source, start);
}

void AudioSystem::Stop(std::uint32_t source) {
  const auto removed = std::erase_if(playing, [source](const Playing& p) { return p.source == source; });
  // A sound already dropped from the list has run out by the clock, so the output isn't told.
  if (removed > 0 && output) output->Stop(source);
}

bool AudioSystem::IsPlaying(std::uint32_t source) const {
  return std::any_of(playing.begin(), playing.end(),
                     [&](const Playing& p) { return p.source == source && StillPlaying(p); });
}

// A 3-second clip at pitch 2 counts as playing for 1.5 seconds; an empty clip never does. A loop
// ends only through Stop. The floor on pitch keeps the division away from zero.
bool AudioSystem::StillPlaying(const Playing& p) const {
  if (p.start.loop) return true;
  const double pitch = std::max(p.start.pitch, 1e-3f);
  return world.Time() - p.start.time < p.start.clip->Seconds() / pitch;
}

void AudioSystem::Step(FramePhase /*phase*/, float /*dt*/) {
  // Runs without an output too, so the list doesn't fill up with ended sounds.
  std::erase_if(playing, [this](const Playing& p) { return !StillPlaying(p); });
  if (!output) return;
  SyncMasterVolume();
  output->Update();
}

}  // namespace Engine
