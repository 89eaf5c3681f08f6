/*
 * Turns the text of the sounds file into sounds ready to play, in two passes. ReadSounds first
 * parses the document and hands each entry to ReadSound, which reads its fields and collects one
 * voice from ReadVoice for each item of its voices, so an entry ends up as a Sound beside the
 * recipe for its clip. The second pass turns each recipe into a finished clip, or into a rendering
 * still to be run for a loop. The file's one sample rate is read before the entries, because it
 * limits their filters as well as driving the rendering.
 */
#include "game/data/sounds_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "game/data/data_reader.h"
#include "platform/audio/note_pattern.h"
#include "platform/audio/synth_recipe.h"
#include "platform/audio/synthesiser.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

// The game's sounds are short and its music a few bars: a longer clip is a typing mistake, and
// would cost start-up time to render.
constexpr double LongestClip = 30;
// Seconds; limits one step of the notes and each of attack, decay and release separately, while
// LongestClip limits the whole line of notes.
constexpr double LongestStage = 10;
// Without a rise or a fall of at least a millisecond, a note starts or stops with a click.
constexpr double ShortestEdge = 0.001;
constexpr double WidestSweep = 48;
constexpr double HighestPitch = 4;
constexpr double LowestCutoff = 20;

// Keeps a sound together with its recipe between the two passes; only the sound goes on to the
// caller.
struct AuthoredSound {
  Sound sound;
  Engine::ClipRecipe recipe;
};

// Hands back the voice, and through length the seconds its notes span. The release is not counted
// in length, so a loop's period depends on the notes alone.
Engine::SynthVoice ReadVoice(const DataReader& reader, int sampleRate, float& length) {
  reader.ExpectOnlyFields(
      {"wave", "gain", "step", "notes", "attack", "decay", "sustain", "release", "sweep", "lowPass"});
  Engine::SynthVoice voice;
  voice.wave = reader.Field("wave").OneOf<Engine::Wave>({{"sine", Engine::Wave::Sine},
                                                         {"triangle", Engine::Wave::Triangle},
                                                         {"square", Engine::Wave::Square},
                                                         {"saw", Engine::Wave::Saw},
                                                         {"noise", Engine::Wave::Noise}});
  voice.gain = reader.Float("gain", NumberRange::Between(0, 1));
  const float step = reader.Float("step", NumberRange::Above(0, LongestStage));
  const DataReader notes = reader.Field("notes");
  std::string problem;
  std::optional<Engine::NotePattern> pattern = Engine::ReadNotePattern(notes.String(), step, problem);
  // The pattern is dereferenced straight after this, so Fail must not return.
  if (!pattern) notes.Fail(problem);
  // Multiplied as double before length is stored: 100 steps of 0.25 make 25 seconds and pass, 128
  // make 32 and are refused. Exactly 30 passes.
  if (pattern->steps * static_cast<double>(step) > LongestClip)
    notes.Fail("lasts longer than " + std::to_string(static_cast<int>(LongestClip)) + " seconds");
  voice.notes = std::move(pattern->notes);
  length = static_cast<float>(pattern->steps) * step;
  voice.envelope.attack = reader.Float("attack", NumberRange::Between(ShortestEdge, LongestStage));
  voice.envelope.decay = reader.Float("decay", NumberRange::Between(0, LongestStage));
  voice.envelope.sustain = reader.Float("sustain", NumberRange::Between(0, 1));
  voice.envelope.release = reader.Float("release", NumberRange::Between(ShortestEdge, LongestStage));
  voice.sweep = reader.Float("sweep", NumberRange::Between(-WidestSweep, WidestSweep));
  // Above half the sample rate a filter means nothing; 0 is the way to leave a voice unfiltered.
  const DataReader lowPass = reader.Field("lowPass");
  // The limit follows the file's sample rate: at 44100 a cut-off may go up to 22050.
  voice.lowPass = lowPass.Float(NumberRange::Between(0, sampleRate / 2.0));
  if (voice.lowPass > 0 && voice.lowPass < LowestCutoff)
    lowPass.Fail("expected 0 (no filter) or a cut-off of at least " + std::to_string(static_cast<int>(LowestCutoff)) +
                 " Hz");
  return voice;
}

AuthoredSound ReadSound(const DataReader& reader, int sampleRate) {
  reader.ExpectOnlyFields({"name", "volume", "volumeVariance", "pitch", "pitchVariance", "loop", "voices"});
  AuthoredSound authored;
  Sound& sound = authored.sound;
  sound.name = reader.String("name");
  sound.volume = reader.Float("volume", NumberRange::Between(0, 1));
  sound.volumeVariance = reader.Float("volumeVariance", NumberRange::Between(0, 1));
  sound.pitch = reader.Float("pitch", NumberRange::Above(0, HighestPitch));
  sound.pitchVariance = reader.Float("pitchVariance", NumberRange::Between(0, 1));
  sound.loop = reader.Bool("loop");
  float longest = 0;
  for (const DataReader& item : reader.Field("voices").NonEmptyItems("voice")) {
    float length = 0;
    authored.recipe.voices.push_back(ReadVoice(item, sampleRate, length));
    // Voices may differ in length: lines of 4 and 2 seconds give a loop of 4.
    longest = std::max(longest, length);
  }
  // A loop comes round after its longest line of notes.
  if (sound.loop) authored.recipe.loopLength = longest;
  return authored;
}

}  // namespace

std::vector<Sound> ReadSounds(std::string_view text, std::string_view file, LoopRendering loops) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"sampleRate", "sounds"});
  // Must come before the entries are read; at the lowest rate, 8000, no voice may have a cut-off
  // above 4000.
  const int sampleRate = root.Int("sampleRate", 8000, 48000);

  // Everything is checked before anything is rendered, so a mistake costs no rendering.
  std::vector<AuthoredSound> authored;
  const DataReader list = root.Field("sounds");
  for (const DataReader& item : list.NonEmptyItems("sound")) {
    // Compared with the earlier entries before it is added, so it never meets itself.
    AuthoredSound read = ReadSound(item, sampleRate);
    // Only the first of a name would ever play.
    for (const AuthoredSound& earlier : authored)
      if (earlier.sound.name == read.sound.name)
        item.Field("name").Fail("\"" + read.sound.name + "\" names an earlier sound too");
    authored.push_back(std::move(read));
  }
  // Runs once the list is complete, so the order in the file is free, and names beyond the
  // required ones are accepted.
  for (std::string_view name : PlayedSoundNames)
    if (std::none_of(authored.begin(), authored.end(), [&](const AuthoredSound& a) { return a.sound.name == name; }))
      list.Fail("expected a sound named \"" + std::string(name) + "\"");

  std::vector<Sound> sounds;
  sounds.reserve(authored.size());
  for (AuthoredSound& a : authored) {
    // Each sound gets either a rendering or a clip here, not both. The rendering takes over the
    // recipe, since it outlives this function's list.
    if (a.sound.loop && loops == LoopRendering::InFrames)
      a.sound.rendering = std::make_shared<Engine::ClipRendering>(a.sound.name, std::move(a.recipe), sampleRate);
    else
      a.sound.clip = Engine::Synthesise(a.sound.name, a.recipe, sampleRate);
    sounds.push_back(std::move(a.sound));
  }
  return sounds;
}

}  // namespace Game
