#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/scene/world_system.h"

namespace Engine {

class World;

// The world's sources and the backend they are heard through: world.System<AudioSystem>().
// Without an installed output every sound is silent, yet sources still know whether they play,
// by the clock: a backend installed later (a window opened after the first scene) takes over the
// sounds that are still playing, so the music started by the first scene is heard.
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world(world) {}

  template <class T, class... A>
  T& Install(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    Replace(std::move(made));
    return ref;
  }
  void Install(std::unique_ptr<AudioOutput> next) { Replace(std::move(next)); }
  AudioOutput* Output() const { return output.get(); }

  // An id for a new source, never handed out again.
  std::uint32_t AddSource() { return nextSource++; }
  void Play(std::uint32_t source, SoundStart start);
  void Stop(std::uint32_t source);
  bool IsPlaying(std::uint32_t source) const;
  // While the app is in the background no frame runs, so the clock the sources are timed by stands
  // still: the output pauses too, and everything goes on together on return.
  void SetPaused(bool paused) {
    if (output) output->SetPaused(paused);
  }

  // After the frame's updates, so a mute pressed in a frame silences what plays in it.
  unsigned StepPhases() const override { return PhaseBit(FramePhase::Effects); }
  void Step(FramePhase phase, float dt) override;

 private:
  struct Playing {
    std::uint32_t source;
    SoundStart start;
  };

  void Replace(std::unique_ptr<AudioOutput> next);
  void SyncMasterVolume();
  bool StillPlaying(const Playing& playing) const;

  World& world;
  std::unique_ptr<AudioOutput> output;
  std::vector<Playing> playing;
  float masterVolume = -1;  // as the output was last told; below 0 before it was told at all
  std::uint32_t nextSource = 1;
};

}  // namespace Engine
