/*
 * Turns a Replay into JSON and back, checking each field on the way in. The helpers report a bad
 * field by throwing a Problem whose text starts with the field's name; Read catches it and returns
 * the text, so callers see a value and not an exception. Read refuses both an unknown key and a
 * missing one, so a field added to Write has to be added to Read and to its set of known keys too.
 */
#include "replay/replay_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/storage/json.h"

namespace ReplayText {

namespace {

using Engine::Json::Value;

// A run of hours has a few thousand taps; a far bigger file is not a replay.
constexpr std::size_t MaxTextBytes = 1024 * 1024;

struct Problem {
  std::string text;
};

// Both ends of the range are allowed. The check is made in 64 bits before the callers narrow the
// result, so their casts lose nothing as long as the range they pass fits the target type.
std::int64_t Integer(const Value& value, const std::string& where, std::int64_t low, std::int64_t high) {
  const std::optional<std::int64_t> number = value.AsInteger();
  if (!number || *number < low || *number > high)
    throw Problem{where + ": expected an integer from " + std::to_string(low) + " to " + std::to_string(high)};
  return *number;
}

// Steps in the order they were taken: a list that goes back in time was not recorded.
std::vector<std::uint32_t> Steps(const Value& value, const std::string& where) {
  const Value::Array* items = value.AsArray();
  if (!items) throw Problem{where + ": expected a list of steps"};
  std::vector<std::uint32_t> steps;
  steps.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const auto step = static_cast<std::uint32_t>(Integer((*items)[i], at, 0, std::numeric_limits<std::uint32_t>::max()));
    // Equal steps are refused too: 5, 6 passes, while 5, 5 fails at [1]. The first step has
    // nothing before it and may be 0.
    if (!steps.empty() && step <= steps.back()) throw Problem{at + ": " + std::to_string(step) + " is not after the step before it"};
    steps.push_back(step);
  }
  return steps;
}

std::uint64_t Seed(const Value& value) {
  const std::string* text = value.AsString();
  std::uint64_t seed = 0;
  if (text && !text->empty()) {
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, seed);
    // from_chars stops at the first character that is not a digit, so "12x" would read as 12
    // without the test of stop. A number too big for 64 bits comes back as an error; a leading
    // minus sign or space is refused as well.
    if (error == std::errc() && stop == end) return seed;
  }
  throw Problem{"roadSeed: expected a 64-bit number written as decimal digits in a text"};
}

// Judges the shape alone, so "2024-13-40" passes; whether the day exists is settled by
// CivilDate::DaysOf when ReplayCode encodes the replay. The length is tested first, which keeps
// the fixed indices inside the text.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

const Value& Field(const Value& root, std::string_view key) {
  const Value* found = root.Find(key);
  if (!found) throw Problem{std::string(key) + ": missing"};
  return *found;
}

Value StepList(const std::vector<std::uint32_t>& steps) {
  Value list = Value::MakeArray();
  for (std::uint32_t step : steps) list.AsArray()->emplace_back(step);
  return list;
}

}  // namespace

std::string Write(const Replay& replay) {
  Value root = Value::MakeObject();
  root.Set("version", Version);
  root.Set("roadSeed", std::to_string(replay.roadSeed));
  root.Set("dailyDate", replay.dailyDate);
  root.Set("character", replay.character);
  root.Set("dataHash", replay.dataHash);
  root.Set("taps", StepList(replay.taps));
  root.Set("revives", StepList(replay.revives));
  root.Set("score", replay.score);
  root.Set("frames", replay.frames);
  // Lists of steps one to a line would run to thousands of lines: the lists stay on one line each.
  return Engine::Json::Serialize(root) + "\n";
}

std::variant<Replay, std::string> Read(std::string_view text) {
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(text, {.maxBytes = MaxTextBytes});
  if (!parsed.ok) return "not valid JSON: " + parsed.error.Message();
  const Value& root = parsed.value;
  if (!root.IsObject()) return std::string("the top level is not an object");
  try {
    static const std::set<std::string_view> known = {"version", "roadSeed", "dailyDate", "character", "dataHash",
                                                     "taps",    "revives",  "score",     "frames"};
    // This comes before the version check, so a file of another version that has an extra field is
    // reported by that field and not by its version.
    for (const auto& member : *root.AsObject())
      if (!known.contains(member.key)) throw Problem{member.key + ": not a field of a replay"};
    const std::int64_t version = Integer(Field(root, "version"), "version", 0, std::numeric_limits<std::int32_t>::max());
    if (version != Version)
      throw Problem{"version: " + std::to_string(version) + " is not " + std::to_string(Version) +
                    ", the version this game reads"};
    Replay replay;
    replay.roadSeed = Seed(Field(root, "roadSeed"));
    const std::string* date = Field(root, "dailyDate").AsString();
    if (!date || (!date->empty() && !IsDate(*date))) throw Problem{"dailyDate: expected a date YYYY-MM-DD or an empty text"};
    replay.dailyDate = *date;
    // Narrower than the field's own type: CharacterData::Id is one byte, so no runner has a number
    // above 255.
    replay.character = static_cast<std::int32_t>(Integer(Field(root, "character"), "character", 0, 255));
    replay.dataHash = static_cast<std::uint32_t>(
        Integer(Field(root, "dataHash"), "dataHash", 0, std::numeric_limits<std::uint32_t>::max()));
    replay.taps = Steps(Field(root, "taps"), "taps");
    replay.revives = Steps(Field(root, "revives"), "revives");
    replay.score = static_cast<std::int32_t>(
        Integer(Field(root, "score"), "score", 0, std::numeric_limits<std::int32_t>::max()));
    replay.frames = static_cast<std::uint32_t>(
        Integer(Field(root, "frames"), "frames", 0, std::numeric_limits<std::uint32_t>::max()));
    return replay;
  } catch (const Problem& problem) {
    return problem.text;
  }
}

}  // namespace ReplayText
