/*
 * Turns the quest record into indented JSON text and back, and looks after the file that holds it.
 * Save builds the text with ToText and hands it to the writer. Load reads the bytes, and FromText
 * parses them and checks the fields through Reader, so a record comes back only when all of them
 * fit. A file that fails on the way goes to SetAside, which may clear writesToFile and so make
 * later saves return false. Load has to run before the first Save, or a damaged file would be
 * overwritten before it could be renamed.
 */
#include "quests/saving/quests_saver_loader.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json.h"
#include "quests/quest_type.h"

namespace Quests::Saving {

namespace {

using Engine::Json::Value;

// Far beyond three quests with their flags; a bigger file is damage, not a save.
constexpr std::size_t MaxFileBytes = 1024 * 1024;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

Value Flags(const std::vector<bool>& flags) {
  Value array = Value::MakeArray();
  // Declared bool and not auto, because a std::vector<bool> hands out proxy objects instead of
  // real bools.
  for (bool flag : flags) array.AsArray()->emplace_back(flag);
  return array;
}

// The array size of 3 is part of the signature and matches the length that Reader::Three demands
// when the list is read back.
template <class T>
Value Integers(const std::array<T, 3>& numbers) {
  Value array = Value::MakeArray();
  for (T number : numbers) array.AsArray()->emplace_back(number);
  return array;
}

// Reads the record from a parsed document; the first thing that does not fit ends the reading
// with its place in the file, e.g. "questSaveDatas[1].Goal: expected an integer".
class Reader {
 public:
  // Thrown by the checks below and caught in FromText, which returns the text as its result; it
  // carries the finished message, place included.
  struct Problem {
    std::string text;
  };

  // Tells a parent that is not an object from a key that is absent, so the message names the level
  // that is wrong. The result refers into the parsed document and is valid only as long as that
  // is.
  static const Value& Field(const Value& object, std::string_view key, const std::string& where) {
    if (!object.IsObject()) throw Problem{where + ": expected an object"};
    const Value* found = object.Find(key);
    if (!found) throw Problem{Join(where, key) + ": missing"};
    return *found;
  }

  // Exactly three entries, one per slot: the callers index 0 to 2 without a check of their own.
  static const Value::Array& Three(const Value& value, const std::string& where) {
    const Value::Array* items = value.AsArray();
    if (!items || items->size() != 3) throw Problem{where + ": expected a list of 3 entries"};
    return *items;
  }

  // Both bounds are inclusive and are compared in 64 bits, before the cast. With the limits of
  // AnyInt, 3000000000 is therefore refused instead of wrapping to a negative number.
  static std::int32_t Int(const Value& value, const std::string& where, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> number = value.AsInteger();
    if (!number || *number < low || *number > high)
      throw Problem{where + ": expected an integer from " + std::to_string(low) + " to " + std::to_string(high)};
    return static_cast<std::int32_t>(*number);
  }

  static std::int32_t AnyInt(const Value& value, const std::string& where) {
    return Int(value, where, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  }

  static bool Bool(const Value& value, const std::string& where) {
    const std::optional<bool> flag = value.AsBool();
    if (!flag) throw Problem{where + ": expected true or false"};
    return *flag;
  }

  // A list of any length passes, an empty one included; its size is not compared with a pool here.
  // A wrong entry is reported by its index, such as "easyUsedQuestsIds[4]" after the slot's own
  // place.
  static std::vector<bool> Flags(const Value& value, const std::string& where) {
    const Value::Array* items = value.AsArray();
    if (!items) throw Problem{where + ": expected a list of true or false"};
    std::vector<bool> flags;
    for (std::size_t i = 0; i < items->size(); ++i) flags.push_back(Bool((*items)[i], Index(where, i)));
    return flags;
  }

  // One entry outside 0 to MaxSavedCounter rejects the whole save: 1000000000 still passes,
  // 1000000001 does not.
  static std::array<std::int32_t, 3> Counters(const Value& value, const std::string& where) {
    const Value::Array& items = Three(value, where);
    std::array<std::int32_t, 3> counters{};
    for (std::size_t i = 0; i < 3; ++i) counters[i] = Int(items[i], Index(where, i), 0, MaxSavedCounter);
    return counters;
  }

  // Accepts 0 (Unset) up to the last type. The retired number 5 lies inside that range, so it
  // needs a check of its own; 26 already fails in Int.
  static Quests::QuestType Type(const Value& value, const std::string& where) {
    const std::int32_t number = Int(value, where, 0, static_cast<std::int32_t>(Quests::LastQuestType));
    if (number == static_cast<std::int32_t>(Quests::QuestType::UnusedCompleteNPerfectTaps))
      throw Problem{where + ": " + std::to_string(number) + " is no quest type"};
    return static_cast<Quests::QuestType>(number);
  }

  // A field of the top level has an empty parent place and stands as its bare key, without a
  // leading dot.
  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }
  static std::string Index(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }
};

// Values are looked up by key, so their order in the file does not matter; the order of the reads
// here only decides which of several problems is reported. The keys have to stay the ones ToText
// writes.
QuestSaveData ReadQuest(const Value& value, const std::string& where) {
  // Pairs the value with its place for the message. The return type is spelled out so that the
  // value stays a reference into the document and is not copied.
  auto field = [&](std::string_view key) -> std::pair<const Value&, std::string> {
    return {Reader::Field(value, key, where), Reader::Join(where, key)};
  };
  QuestSaveData quest;
  {
    auto [text, at] = field("Description");
    const std::string* description = text.AsString();
    if (!description) throw Reader::Problem{at + ": expected a text"};
    quest.Description = *description;
  }
  // Holds the number to the 32-bit range and nothing narrower, unlike the slot counters, which go
  // through Counters.
  auto integer = [&](std::string_view key) {
    auto [number, at] = field(key);
    return Reader::AnyInt(number, at);
  };
  auto flag = [&](std::string_view key) {
    auto [item, at] = field(key);
    return Reader::Bool(item, at);
  };
  quest.CurrentProgress = integer("CurrentProgress");
  quest.Goal = integer("Goal");
  quest.Reward = integer("Reward");
  quest.IsCompleted = flag("IsCompleted");
  quest.IsClaimed = flag("IsClaimed");
  {
    auto [type, at] = field("QuestType");
    quest.QuestType = Reader::Type(type, at);
  }
  quest.CreationTryNumber = integer("CreationTryNumber");
  quest.CompletionTryNumber = integer("CompletionTryNumber");
  quest.Cycle = integer("Cycle");
  return quest;
}

}  // namespace

std::string QuestsSaverLoader::PathIn(std::string_view folder) {
  return Engine::PathInFolder(folder, FileName);
}

// The keys written here are the ones FromText and ReadQuest ask for. Renaming one on both sides
// would make existing files fail with "missing", and Load would then set them aside. The arrays
// are written in slot order, and that position is all that ties an entry to its slot.
std::string QuestsSaverLoader::ToText(const QuestsSaveData& data) {
  Value root = Value::MakeObject();
  root.Set("currentQuestCycleIds", Integers(data.currentQuestCycleIds));
  Value slots = Value::MakeArray();
  for (const SlotQuestsIdsSaveData& slot : data.slotQuestsIdsSaveDatas) {
    Value flags = Value::MakeObject();
    flags.Set("easyUsedQuestsIds", Flags(slot.easyUsedQuestsIds));
    flags.Set("mediumUsedQuestsIds", Flags(slot.mediumUsedQuestsIds));
    flags.Set("hardUsedQuestsIds", Flags(slot.hardUsedQuestsIds));
    flags.Set("veryHardUsedQuestsIds", Flags(slot.veryHardUsedQuestsIds));
    slots.AsArray()->push_back(std::move(flags));
  }
  root.Set("slotQuestsIdsSaveDatas", std::move(slots));
  Value quests = Value::MakeArray();
  for (const QuestSaveData& quest : data.questSaveDatas) {
    Value record = Value::MakeObject();
    record.Set("Description", quest.Description);
    record.Set("CurrentProgress", quest.CurrentProgress);
    record.Set("Goal", quest.Goal);
    record.Set("Reward", quest.Reward);
    record.Set("IsCompleted", quest.IsCompleted);
    record.Set("IsClaimed", quest.IsClaimed);
    record.Set("QuestType", static_cast<std::int32_t>(quest.QuestType));
    record.Set("CreationTryNumber", quest.CreationTryNumber);
    record.Set("CompletionTryNumber", quest.CompletionTryNumber);
    record.Set("Cycle", quest.Cycle);
    quests.AsArray()->push_back(std::move(record));
  }
  root.Set("questSaveDatas", std::move(quests));
  root.Set("numbersOfCompletedTutorialQuests", Integers(data.numbersOfCompletedTutorialQuests));
  return Engine::Json::SerializeIndented(root) + "\n";
}

// All or nothing: the first problem discards what was read so far, so a caller never gets a
// half-filled record. Keys that no read asks for are ignored.
std::variant<QuestsSaveData, std::string> QuestsSaverLoader::FromText(std::string_view text) {
  // The size limit is given again here because FromText is public and can be called with text that
  // did not come through ReadFile.
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(text, {.maxBytes = MaxFileBytes});
  if (!parsed.ok) return "not valid JSON: " + parsed.error.Message();
  const Value& root = parsed.value;
  if (!root.IsObject()) return std::string("the top level is not an object");
  try {
    QuestsSaveData data;
    data.currentQuestCycleIds =
        Reader::Counters(Reader::Field(root, "currentQuestCycleIds", ""), "currentQuestCycleIds");
    const std::string slotsAt = "slotQuestsIdsSaveDatas";
    const Value::Array& slots = Reader::Three(Reader::Field(root, slotsAt, ""), slotsAt);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string at = Reader::Index(slotsAt, i);
      auto flags = [&](std::string_view key) {
        return Reader::Flags(Reader::Field(slots[i], key, at), Reader::Join(at, key));
      };
      SlotQuestsIdsSaveData& slot = data.slotQuestsIdsSaveDatas[i];
      slot.easyUsedQuestsIds = flags("easyUsedQuestsIds");
      slot.mediumUsedQuestsIds = flags("mediumUsedQuestsIds");
      slot.hardUsedQuestsIds = flags("hardUsedQuestsIds");
      slot.veryHardUsedQuestsIds = flags("veryHardUsedQuestsIds");
    }
    const std::string questsAt = "questSaveDatas";
    const Value::Array& quests = Reader::Three(Reader::Field(root, questsAt, ""), questsAt);
    for (std::size_t i = 0; i < 3; ++i) data.questSaveDatas[i] = ReadQuest(quests[i], Reader::Index(questsAt, i));
    data.numbersOfCompletedTutorialQuests = Reader::Counters(
        Reader::Field(root, "numbersOfCompletedTutorialQuests", ""), "numbersOfCompletedTutorialQuests");
    return data;
  } catch (const Reader::Problem& problem) {
    return problem.text;
  }
}

// True means that the text was handed to the writer, not that it has reached the disk; the outcome
// of the write is not returned here.
bool QuestsSaverLoader::Save(const QuestsSaveData& questsSaveData) {
  if (path.empty() || !writesToFile || !writer.WritesToDisk()) return false;
  writer.Write(path, ToText(questsSaveData), "quests");
  return true;
}

// An empty path and a missing file give nothing and leave the disk alone. In the other failing
// cases SetAside runs before the return, so the file is dealt with before the caller can save
// fresh quests over it.
std::optional<QuestsSaveData> QuestsSaverLoader::Load() {
  if (path.empty()) return std::nullopt;
  Engine::ReadResult read = Engine::ReadFile(path, MaxFileBytes);
  switch (read.status) {
    case Engine::ReadStatus::Missing: Engine::Log::Warning("No quest save found at " + path); return std::nullopt;
    case Engine::ReadStatus::TooLarge: SetAside(read.error); return std::nullopt;
    case Engine::ReadStatus::Unreadable: SetAside("cannot be read: " + read.error); return std::nullopt;
    case Engine::ReadStatus::Ok: break;
  }
  std::variant<QuestsSaveData, std::string> parsed = FromText(read.bytes);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    SetAside(*problem);
    return std::nullopt;
  }
  return std::get<QuestsSaveData>(std::move(parsed));
}

// Ends in one of three ways: the file is left alone because this writer does not write, it is
// renamed and the path is free for the next save, or the rename fails and saving stops for as long
// as this loader lives.
void QuestsSaverLoader::SetAside(const std::string& reason) {
  const std::string problem = "Quest save " + Quoted(path) + " is damaged (" + reason + ")";
  // Asked before MoveAside, because a rename would change the folder just as a write does.
  if (!writer.WritesToDisk()) {  // the file belongs to the copy of the game that owns the folder
    Engine::Log::Error(problem + "; started the quests afresh and will leave the file as it is");
    return;
  }
  const Engine::MoveResult moved = Engine::MoveAside(path, "damaged");
  if (moved.ok) {
    Engine::Log::Error(problem + "; kept it as " + Quoted(moved.newPath) + " and started the quests afresh");
    return;
  }
  // Writing now would destroy the only copy.
  writesToFile = false;
  Engine::Log::Error(problem + " and could not be kept aside (" + moved.error +
                     "); started the quests afresh and will leave the file as it is");
}

}  // namespace Quests::Saving
