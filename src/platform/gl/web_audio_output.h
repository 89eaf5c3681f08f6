#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_output.h"

namespace Engine {

// Sounds in the browser, straight through the page's audio context (Web Audio): one buffer per
// clip, one buffer source per sound started. Emscripten's OpenAL would do the same work through a
// sixth of the game's JavaScript. The channels keep the desktop's rules (OpenAlOutput): at most
// PoolSize sounds at once, a restart keeps its channel, and when all are busy the oldest sound
// that does not loop gives its own up, so the music is never cut for a click.
class WebAudioOutput : public AudioOutput {
 public:
  static constexpr int PoolSize = 16;

  // The page's audio context; null, with why in `error`, when the browser has none.
  static std::unique_ptr<WebAudioOutput> Open(std::string& error);
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  void Start(std::uint32_t source, const SoundStart& start) override;
  void Stop(std::uint32_t source) override;
  void SetMasterVolume(float volume) override;
  void Update() override;
  void SetPaused(bool paused) override;

 private:
  struct Channel {
    std::uint32_t owner = 0;  // the game's source playing on it; 0 when free
    bool loop = false;
    std::uint64_t startOrder = 0;
  };

  WebAudioOutput() : channels(PoolSize) {}
  int BufferFor(const std::shared_ptr<const AudioClip>& clip);
  Channel* ChannelFor(std::uint32_t source);
  int IndexOf(const Channel& channel) const { return static_cast<int>(&channel - channels.data()); }

  std::vector<Channel> channels;
  // Kept with their clips, so a buffer is never matched to another clip made at the same address.
  std::vector<std::pair<std::shared_ptr<const AudioClip>, int>> buffers;
  std::uint64_t starts = 0;
};

}  // namespace Engine
