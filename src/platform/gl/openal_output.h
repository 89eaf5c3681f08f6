#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_output.h"

namespace Engine {

// Sounds through OpenAL, the desktop's device (the browser has WebAudioOutput).
// A fixed pool of OpenAL sources serves the game's sources: one keeps its channel while it plays
// (a restart reuses it), and when every channel is busy the oldest sound that does not loop gives
// its own up, so the music is never cut for a click. Clips are uploaded once, at their first play.
class OpenAlOutput : public AudioOutput {
 public:
  static constexpr int PoolSize = 16;

  // The default device; null, with why in `error`, when there is none or it will not open.
  static std::unique_ptr<OpenAlOutput> Open(std::string& error);
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  void Start(std::uint32_t source, const SoundStart& start) override;
  void Stop(std::uint32_t source) override;
  void SetMasterVolume(float volume) override;
  void Update() override;
  void SetPaused(bool paused) override;

  // How many channels are playing now.
  int PlayingChannels() const;
  // The first error OpenAL reported, empty while there was none.
  const std::string& FirstError() const { return firstError; }

 private:
  struct Channel {
    ALuint name = 0;
    std::uint32_t owner = 0;  // the game's source playing on it; 0 when free
    bool loop = false;
    std::uint64_t startOrder = 0;
  };

  OpenAlOutput(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  Channel* ChannelFor(std::uint32_t source);
  bool IsPlaying(const Channel& channel) const;
  void CheckError(const char* doing);

  ALCdevice* device;
  ALCcontext* context;
  std::vector<Channel> channels;
  // Kept with their clips, so a buffer is never matched to another clip made at the same address.
  std::vector<std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers;
  std::uint64_t starts = 0;
  std::string firstError;
};

}  // namespace Engine
