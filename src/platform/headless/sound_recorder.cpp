/*
 * Appends a copy of each sound start, its heardVolume fixed by the master volume at that moment.
 */
#include "platform/headless/sound_recorder.h"

namespace Engine {

void SoundRecorder::Start(std::uint32_t /*source*/, const SoundStart& start) {
  played.push_back({.name = start.clip ? start.clip->name : std::string(),
                    .volume = start.volume,
                    .heardVolume = start.volume * masterVolume,
                    .pitch = start.pitch,
                    .loop = start.loop,
                    .time = start.time});
  // At capacity 2, a third start removes the first.
  if (played.size() > capacity) {
    played.pop_front();
    ++dropped;
  }
}

}  // namespace Engine
