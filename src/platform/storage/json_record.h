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
// doubles spelled alike, infinities and NaN as null). A caller adds each key once.
namespace Engine::Json {

// Printable ASCII but the quote and the backslash: the bytes a JSON string holds as they are.
constexpr bool IsPlainByte(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

// A member's name. Of one spelt out in the code the compiler works out whether it needs an escape:
// a name that needs none, as every name the game writes, is then copied as it is instead of being
// scanned at each write. Other names are escaped as texts are. (Constexpr rather than consteval:
// the web build's link-time optimiser crashes on consteval constructors.)
class Key {
 public:
  template <std::size_t N>
  constexpr Key(const char (&literal)[N]) : text(literal, N - 1), plain(IsPlain(text)) {}  // NOLINT
  Key(std::string_view text_) : text(text_) {}                                           // NOLINT
  Key(const std::string& text_) : text(text_) {}                                         // NOLINT

  std::string_view Text() const { return text; }
  // Known to need no escape.
  bool Plain() const { return plain; }

 private:
  static constexpr bool IsPlain(std::string_view text) {
    for (const char c : text)
      if (!IsPlainByte(static_cast<unsigned char>(c))) return false;
    return true;
  }

  std::string_view text;
  bool plain = false;
};

class Record {
 public:
  Record& Add(Key key, std::string_view text);
  Record& Add(Key key, const char* text) { return Add(key, std::string_view(text)); }
  Record& Add(Key key, const std::string& text) { return Add(key, std::string_view(text)); }
  Record& Add(Key key, bool value);
  Record& Add(Key key, double number);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Record& Add(Key key, T number);
  // A record as the value of a member.
  Record& Add(Key key, const Record& record);
  // The other record's members, after this one's.
  Record& Append(const Record& other);
  // A member whose value is an object written in place: the members added up to the matching
  // Close go into it, with no record of their own to copy in.
  Record& Open(Key key);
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
  // The member's comma, key and colon, and then `value`: a value's text when it is at hand
  // already (an integer's digits, a literal), nothing when the caller writes the value itself.
  Record& AddMember(Key key, std::string_view value);
  void AddInteger(Key key, std::int64_t number);

  std::string members;  // "key":value,... without the braces
};

// The JSON text of a string, quotes included, onto `out`: quotes, backslashes and control
// characters escaped, each broken UTF-8 sequence written as U+FFFD.
void AppendString(std::string& out, std::string_view text);

template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
Record& Record::Add(Key key, T number) {
  // As in Value: only an unsigned 64-bit value can be out of int64 range, and it is a double then.
  if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
    if (number > static_cast<T>(std::numeric_limits<std::int64_t>::max())) return Add(key, static_cast<double>(number));
  }
  AddInteger(key, static_cast<std::int64_t>(number));
  return *this;
}

}  // namespace Engine::Json
