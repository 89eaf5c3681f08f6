// Writes every shipped sound's clip as a 16-bit mono WAV file into a folder, to be listened to
// or looked at: sound_wavs OUTPUT_FOLDER.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "game/data/designer_data_error.h"

namespace {

// Writes the low bytes of value, least significant first, whatever the host's byte order: Put(out,
// 0x1234, 2) writes 0x34, then 0x12.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A file that can't be opened leaves the stream failed and turns the writes after it into no-ops,
// so the check at the end reports it.
bool WriteWav(const std::filesystem::path& path, const Engine::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 36 more header bytes and the samples. 100 samples make
  // 200 data bytes and a size of 236.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  // Bytes per second: one channel of two-byte samples, so twice the rate.
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  // Clamping before scaling keeps the result within -32767 to 32767, so the narrowing to 16 bits
  // can't wrap. A sample of 0.5 scales to 16383.5 and rounds to 16384.
  for (float sample : clip.samples)
    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))), 2);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_wavs OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
    std::filesystem::create_directories(argv[1]);
    for (const Sound& sound : data.sounds) {
      const std::filesystem::path path = std::filesystem::path(argv[1]) / (sound.name + ".wav");
      if (!WriteWav(path, *sound.clip)) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return 1;
      }
      std::printf("%s volume=%g volumeVariance=%g seconds=%.3f\n", path.string().c_str(), sound.volume,
                  sound.volumeVariance, sound.clip->Seconds());
    }
  } catch (const Game::DesignerDataError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
