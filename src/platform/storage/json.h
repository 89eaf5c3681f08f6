#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// JSON values and text. Settings and saves are read from files the player can damage, so the
// parser accepts any bytes and answers with either a value or a short reason and byte offset; the
// writer only writes text the parser accepts.
namespace Engine::Json {

enum class ValueKind { Null, Bool, Number, String, Array, Object };

class Value {
 public:
  struct Member;
  using Array = std::vector<Value>;
  // Members stay in insertion order: files we write back keep the order the player saw.
  using Members = std::vector<Member>;

  Value() = default;
  // Conversions are implicit so that values read like JSON: Value(1), obj.Set("a", "text").
  Value(std::nullptr_t);  // NOLINT
  Value(bool value);  // NOLINT
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Value(T value);  // NOLINT
  Value(double value);  // NOLINT
  Value(std::string value);  // NOLINT
  Value(std::string_view value);  // NOLINT
  Value(const char* value);  // NOLINT
  Value(Array items);  // NOLINT

  static Value MakeArray();
  static Value MakeObject();

  ValueKind Kind() const;
  bool IsNull() const { return Kind() == ValueKind::Null; }
  bool IsBool() const { return Kind() == ValueKind::Bool; }
  bool IsString() const { return Kind() == ValueKind::String; }
  bool IsNumber() const { return Kind() == ValueKind::Number; }
  // A number that was written as an integer literal within int64 range (or built from one).
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(data); }
  bool IsObject() const { return Kind() == ValueKind::Object; }
  bool IsArray() const { return Kind() == ValueKind::Array; }

  // Accessors answer "not this kind" instead of failing, so code reading player files cannot
  // be tripped up by a value of the wrong kind.
  std::optional<bool> AsBool() const;
  std::optional<std::int64_t> AsInteger() const;  // integers only, never a rounded double
  std::optional<double> AsDouble() const;         // any number
  const std::string* AsString() const;
  const Array* AsArray() const;
  Array* AsArray();
  const Members* AsObject() const;
  Members* AsObject();

  // Object helpers; on a value that is not an object Find returns nullptr, Set turns it into
  // an object first, Erase does nothing.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Replaces the value of an existing key in place (keeping its position), else appends.
  void Set(std::string_view key, Value value);
  bool Erase(std::string_view key);

  bool operator==(const Value& other) const;

 private:
  using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members>;

  template <std::integral T>
  static Data IntegerData(T value);

  Data data;
};

struct Value::Member {
  std::string key;
  Value value;
  bool operator==(const Member&) const = default;
};

// Defined here, where Member is complete: clang instantiates the variant's destructor for
// function bodies inside the class, which needs every alternative complete.
template <std::integral T>
Value::Data Value::IntegerData(T value) {
  // Only an unsigned 64-bit value can be out of int64 range; it becomes a double then.
  if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
    if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max()))
      return Data(std::in_place_index<3>, static_cast<double>(value));
  }
  return Data(std::in_place_index<2>, static_cast<std::int64_t>(value));
}
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool value) : data(value) {}
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
Value::Value(T value) : data(IntegerData(value)) {}
inline Value::Value(double value) : data(value) {}
inline Value::Value(std::string value) : data(std::move(value)) {}
inline Value::Value(std::string_view value) : data(std::string(value)) {}
inline Value::Value(const char* value) : data(std::string(value)) {}
inline Value::Value(Array items) : data(std::move(items)) {}
inline Value Value::MakeArray() { return Value(Array{}); }

struct ParseLimits {
  std::size_t maxBytes = 1024 * 1024;
  int maxDepth = 64;
};

struct ParseError {
  std::string reason;
  std::size_t offset = 0;
  // "unexpected end of input at byte 12"
  std::string Message() const;
};

struct ParseResult {
  bool ok = false;
  Value value;
  ParseError error;
};

// Strict JSON text (a leading UTF-8 byte order mark is skipped, as editors add one).
ParseResult Parse(std::string_view text, const ParseLimits& limits = {});

inline constexpr int DefaultIndent = 4;

// Both forms write strings holding invalid UTF-8 with U+FFFD in place of each broken sequence.
// No whitespace at all.
std::string Serialize(const Value& value);
// One member or item per line, nested levels indented by indentWidth spaces, "key": value,
// empty arrays and objects as [] and {}. No trailing newline.
std::string SerializeIndented(const Value& value, int indentWidth = DefaultIndent);

}  // namespace Engine::Json
