#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// A flat JSON object written straight to text, member by member: the analytics clients write one
// per event, and building a Json::Value only to serialise it cost the frame that raised the event
// more than the rest of the frame did. The text is byte for byte what Serialize writes for a
// Value object holding the same members in the same order (strings escaped and mended alike,
// doubles spelled alike, infinities and NaN as null). Keys are written as given: a caller adds
// each key once.
namespace Engine::Json {

class Record {
 public:
  Record& Add(std::string_view key, std::string_view text);
  Record& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
  Record& Add(std::string_view key, const std::string& text) { return Add(key, std::string_view(text)); }
  Record& Add(std::string_view key, bool value);
  Record& Add(std::string_view key, double number);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Record& Add(std::string_view key, T number);
  // A record as the value of a member.
  Record& Add(std::string_view key, const Record& record);
  // The other record's members, after this one's.
  Record& Append(const Record& other);
  // A member whose value is an object written in place: the members added up to the matching
  // Close go into it, with no record of their own to copy in.
  Record& Open(std::string_view key);
  Record& Close();

  bool Empty() const { return members.empty(); }
  // Made at its exact length: appending the closing brace to "{" + members would grow the string
  // to twice that, and records kept for long (an outbox's) would hold the room.
  std::string Text() const {
    std::string text;
    text.reserve(members.size() + 2);
    text += '{';
    text += members;
    text += '}';
    return text;
  }

 private:
  void AddKey(std::string_view key);
  void AddInteger(std::string_view key, std::int64_t number);

  std::string members;  // "key":value,... without the braces
};

// The JSON text of a string, quotes included, onto `out`: quotes, backslashes and control
// characters escaped, each broken UTF-8 sequence written as U+FFFD.
void AppendString(std::string& out, std::string_view text);

template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
Record& Record::Add(std::string_view key, T number) {
  // As in Value: only an unsigned 64-bit value can be out of int64 range, and it is a double then.
  if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
    if (number > static_cast<T>(std::numeric_limits<std::int64_t>::max())) return Add(key, static_cast<double>(number));
  }
  AddInteger(key, static_cast<std::int64_t>(number));
  return *this;
}

}  // namespace Engine::Json
