#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synthesiser.h"
#include "platform/scene/ref.h"

// One authored sound: what is played under its name, and how much each play may vary.
struct Sound {
  std::string name;
  std::shared_ptr<const Engine::AudioClip> clip;
  float volume = 0.75f;
  // Relative spreads per play: 0.1 lets a play land anywhere from 5% under to 5% over the base.
  float volumeVariance = 0.1f;
  float pitch = 1;
  float pitchVariance = 0.1f;
  bool loop = false;
  // A clip still being made, when the game started before it was whole; `clip` is empty until
  // then. Shared by every copy of the sound, so it is made once.
  std::shared_ptr<Engine::ClipRendering> rendering;
  // The player made for it when the manager starts; not authored.
  Engine::Ref<Engine::AudioSource> source;
  // Asked to play while its clip was still being made: it starts once the clip is whole.
  bool startWhenRendered = false;
};
