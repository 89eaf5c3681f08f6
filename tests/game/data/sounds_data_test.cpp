/*
 * Checks that the sounds JSON becomes a list of sounds with rendered clips, that bad values are
 * refused by name, and that the shipped sounds suit each other. The first part builds a small
 * valid document from the game's own list of played names, then reads it whole or with one edit.
 * The second part loads the shipped sounds once for the suite and measures their samples,
 * comparing loudness against the music and the pitches of the turn sounds with one another.
 */
#include "game/data/sounds_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/data/data_complaint.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

constexpr const char* File = "data/sounds.json";

Value ValidVoice() {
  Value voice = Value::MakeObject();
  voice.Set("wave", "triangle");
  voice.Set("gain", 0.5);
  voice.Set("step", 0.1);
  // Three steps: C5 starts, the dash holds it for a second step, then E5 plays. At 0.1 seconds a
  // step that makes 0.3 seconds, the length the rendering test counts on.
  voice.Set("notes", "C5 - E5");
  voice.Set("attack", 0.002);
  voice.Set("decay", 0.05);
  voice.Set("sustain", 0.3);
  voice.Set("release", 0.05);
  voice.Set("sweep", 0);
  // Must not exceed half the sample rate: at 22050 samples a second the limit is 11025, which is
  // why a broken case with 12000 is refused.
  voice.Set("lowPass", 3000);
  return voice;
}

// Every name the game plays, each with the same small voice; the first loops.
Value ValidSounds() {
  Value list = Value::MakeArray();
  // Taking the names from the game's list keeps the document complete when a sound is added. Its
  // order matters too, as the tests below pick sounds by index.
  for (std::string_view name : Game::PlayedSoundNames) {
    Value sound = Value::MakeObject();
    sound.Set("name", std::string(name));
    sound.Set("volume", 0.5);
    sound.Set("volumeVariance", 0.1);
    sound.Set("pitch", 1);
    sound.Set("pitchVariance", 0.02);
    sound.Set("loop", name == "Music");
    sound.Set("voices", Value(Value::Array{ValidVoice()}));
    list.AsArray()->push_back(std::move(sound));
  }
  Value root = Value::MakeObject();
  root.Set("sampleRate", 22050);
  root.Set("sounds", std::move(list));
  return root;
}

// Reading also renders the clips, so a voice's notes and envelope are checked here and not at
// first play.
std::vector<Sound> Read(const Value& root) { return Game::ReadSounds(Engine::Json::Serialize(root), File); }

TEST(SoundsDataTest, AValidFileBecomesTheSoundsWithTheirClipsRendered) {
  const std::vector<Sound> sounds = Read(ValidSounds());
  // Ends the test on a wrong count, before sounds are picked by index.
  ASSERT_EQ(sounds.size(), std::size(Game::PlayedSoundNames));
  const Sound& music = sounds[0];
  EXPECT_EQ(music.name, "Music");
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, 0.5f);
  EXPECT_FLOAT_EQ(music.pitchVariance, 0.02f);
  ASSERT_TRUE(music.clip);
  EXPECT_EQ(music.clip->name, "Music");
  EXPECT_EQ(music.clip->sampleRate, 22050);
  // 0.3 seconds at 22050 samples a second is 6615 samples. A looping clip has no release tail
  // added, as that would put a gap before each repeat.
  EXPECT_EQ(music.clip->samples.size(), 6615u) << "a loop lasts its three steps exactly";
  // The same voice without looping goes past its 0.3 seconds of steps, because the last note's
  // release still has to sound.
  EXPECT_GT(sounds[1].clip->Seconds(), 0.3) << "a sound lasts until its last note has died away";
}

TEST(SoundsDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  const auto sound = [](Value& r, std::size_t i) -> Value& { return (*r.Find("sounds")->AsArray())[i]; };
  // Picks the first voice of the third sound, hence the sounds[2].voices[0] in the complaints that
  // use it.
  const auto voice = [&](Value& r) -> Value& { return (*sound(r, 2).Find("voices")->AsArray())[0]; };
  // The cases that erase or rename a sound depend on the order of the played names: index 4 has to
  // be Turn3, and Turn1 has to come before index 3.
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[](Value& r) { r.Set("sampleRate", 1000); }, "data/sounds.json: sampleRate: expected a whole number of at least 8000"},
      {[](Value& r) { r.Set("sounds", Value::MakeArray()); }, "data/sounds.json: sounds: expected at least one sound"},
      {[&](Value& r) { r.Find("sounds")->AsArray()->erase(r.Find("sounds")->AsArray()->begin() + 4); },
       "data/sounds.json: sounds: expected a sound named \"Turn3\""},
      {[&](Value& r) { sound(r, 3).Set("name", "Turn1"); },
       "data/sounds.json: sounds[3].name: \"Turn1\" names an earlier sound too"},
      {[&](Value& r) { sound(r, 1).Set("volume", 1.5); },
       "data/sounds.json: sounds[1].volume: expected a number of at most 1"},
      {[&](Value& r) { sound(r, 1).Set("pitch", 0); },
       "data/sounds.json: sounds[1].pitch: expected a number above 0"},
      {[&](Value& r) { sound(r, 1).Erase("loop"); }, "data/sounds.json: sounds[1].loop: missing"},
      {[&](Value& r) { sound(r, 1).Set("voices", Value::MakeArray()); },
       "data/sounds.json: sounds[1].voices: expected at least one voice"},
      {[&](Value& r) { voice(r).Set("wave", "organ"); },
       "data/sounds.json: sounds[2].voices[0].wave: expected one of sine, triangle, square, saw, noise"},
      {[&](Value& r) { voice(r).Set("notes", "C5 H5"); },
       "data/sounds.json: sounds[2].voices[0].notes: \"H5\" is not a note (such as C5, F#3 or Bb2), \"-\", \".\" or \"|\""},
      {[&](Value& r) { voice(r).Set("notes", "- C5"); },
       "data/sounds.json: sounds[2].voices[0].notes: \"-\" at step 1 holds no note"},
      {[&](Value& r) { voice(r).Set("step", 20); },
       "data/sounds.json: sounds[2].voices[0].step: expected a number of at most 10"},
      {[&](Value& r) {
         // Both edits are needed: 9 seconds is an allowed step, and the original three steps would
         // last 27 seconds. Four steps make 36, past the limit of 30.
         voice(r).Set("step", 9);
         voice(r).Set("notes", "C5 - - E5");
       },
       "data/sounds.json: sounds[2].voices[0].notes: lasts longer than 30 seconds"},
      {[&](Value& r) { voice(r).Set("attack", 0); },
       "data/sounds.json: sounds[2].voices[0].attack: expected a number of at least 0.001"},
      {[&](Value& r) { voice(r).Set("release", 0); },
       "data/sounds.json: sounds[2].voices[0].release: expected a number of at least 0.001"},
      {[&](Value& r) { voice(r).Set("sustain", -0.1); },
       "data/sounds.json: sounds[2].voices[0].sustain: expected a number of at least 0"},
      {[&](Value& r) { voice(r).Set("lowPass", 12000); },
       "data/sounds.json: sounds[2].voices[0].lowPass: expected a number of at most 11025"},
      {[&](Value& r) { voice(r).Set("lowPass", 5); },
       "data/sounds.json: sounds[2].voices[0].lowPass: expected 0 (no filter) or a cut-off of at least 20 Hz"},
      {[&](Value& r) { voice(r).Set("gian", 0.5); }, "data/sounds.json: sounds[2].voices[0].gian: unknown field"},
  };
  for (const auto& c : cases) {
    // A new document each time, so that an edit does not carry over into the next case.
    Value root = ValidSounds();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

// The shipped sounds, as the game starts with them.
class ShippedSoundsTest : public testing::Test {
 protected:
  // Loads once for the whole suite, since loading renders each clip. The tests share this list and
  // should leave it unchanged.
  static void SetUpTestSuite() { sounds = new std::vector<Sound>(Game::LoadDesignerData(Game::LocateDataFolder()).sounds); }
  static void TearDownTestSuite() { delete sounds; }
  // The name must be in the list, as the search result is dereferenced without a check. The
  // reference points into the shared list, so its address can be compared with the elements.
  static const Sound& Named(std::string_view name) {
    return *std::find_if(sounds->begin(), sounds->end(), [&](const Sound& s) { return s.name == name; });
  }
  // The largest sample by absolute value, before the sound's volume is applied; callers multiply
  // that in.
  static float Peak(const Sound& sound) {
    float peak = 0;
    for (float s : sound.clip->samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Upward zero crossings per second over the clip's first tenth of a second.
  static double Frequency(const Sound& sound) {
    const std::vector<float>& s = sound.clip->samples;
    // A tenth of a second is sampleRate / 10 samples, 2205 at a rate of 22050; the minimum keeps
    // the scan inside a shorter clip.
    const std::size_t end = std::min<std::size_t>(s.size(), static_cast<std::size_t>(sound.clip->sampleRate / 10));
    int crossings = 0;
    // Starts at 1 because each sample is compared with the one before. A sample of exactly 0
    // counts as the upper side, so a wave passing through 0 is counted once.
    for (std::size_t i = 1; i < end; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    // Scales a tenth of a second to a whole one, so results come in steps of 10: 52 crossings read
    // as 520.
    return crossings * 10.0;
  }
  static inline std::vector<Sound>* sounds = nullptr;
};

TEST_F(ShippedSoundsTest, TheMusicLoopsAndNothingPlaysLouderThanIt) {
  const Sound& music = Named("Music");
  EXPECT_TRUE(music.loop);
  // The music at its quietest: the variance is a full spread, so half of it lies below the set
  // volume. With a variance of 0.1 that is 0.95 of the volume.
  const float musicLevel = Peak(music) * music.volume * (1 - music.volumeVariance / 2);
  for (const Sound& sound : *sounds) {
    if (&sound == &music) continue;
    EXPECT_FALSE(sound.loop) << sound.name;
    // The other sounds are taken at their loudest, half the variance above their volume, so the
    // comparison holds for any random draw.
    EXPECT_LE(Peak(sound) * sound.volume * (1 + sound.volumeVariance / 2), musicLevel) << sound.name;
  }
}

// The ladder's five steps are notes of one scale, each higher than the one before, and a play's
// pitch spread keeps each well within a quarter of a semitone of its note.
TEST_F(ShippedSoundsTest, TheTurnLadderClimbsAScale) {
  const double bottom = Frequency(Named("Turn1"));
  // Below 0, because the first step is compared with itself and comes out at 0 semitones, which
  // still has to count as higher.
  double previous = -1;
  for (int step = 1; step <= 5; ++step) {
    const Sound& turn = Named("Turn" + std::to_string(step));
    SCOPED_TRACE(turn.name);
    // A doubled frequency gives 12, and each whole number is one semitone above Turn1.
    const double semitones = 12 * std::log2(Frequency(turn) / bottom);
    EXPECT_GT(semitones, previous);
    EXPECT_NEAR(semitones, std::round(semitones), 0.3) << "on a note of the scale";
    // Half the spread again, as semitones: a pitch variance of 0.02 gives 12 * log2(1.01), about
    // 0.17, which passes.
    EXPECT_LT(12 * std::log2(1 + turn.pitchVariance / 2), 0.25);
    previous = semitones;
  }
  EXPECT_LE(previous, 12) << "within an octave";
}

}  // namespace
