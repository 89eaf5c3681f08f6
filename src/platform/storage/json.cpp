/*
 * Implements JSON values on top of a variant whose held alternative decides the kind, so accessors
 * can answer with null or an empty optional on a mismatch. An object is a vector of members
 * searched from the front, which makes lookup, Set and Erase linear in the number of keys. Set
 * relies on Find to keep keys unique.
 */
#include "platform/storage/json.h"

namespace Engine::Json {

Value Value::MakeObject() {
  Value value;
  value.data = Members{};
  return value;
}

ValueKind Value::Kind() const {
  // The case numbers follow the order of alternatives in Data; reordering those means changing
  // this switch and IntegerData. Indexes 2 and 3 are the integer and the double.
  switch (data.index()) {
    case 0: return ValueKind::Null;
    case 1: return ValueKind::Bool;
    case 2:
    case 3: return ValueKind::Number;
    case 4: return ValueKind::String;
    case 5: return ValueKind::Array;
    default: return ValueKind::Object;
  }
}

std::optional<bool> Value::AsBool() const {
  if (const bool* value = std::get_if<bool>(&data)) return *value;
  return std::nullopt;
}

std::optional<std::int64_t> Value::AsInteger() const {
  if (const std::int64_t* value = std::get_if<std::int64_t>(&data)) return *value;
  return std::nullopt;
}

std::optional<double> Value::AsDouble() const {
  // Integers beyond 2^53 may be rounded here.
  if (const std::int64_t* value = std::get_if<std::int64_t>(&data)) return static_cast<double>(*value);
  if (const double* value = std::get_if<double>(&data)) return *value;
  return std::nullopt;
}

const std::string* Value::AsString() const { return std::get_if<std::string>(&data); }
const Value::Array* Value::AsArray() const { return std::get_if<Array>(&data); }
Value::Array* Value::AsArray() { return std::get_if<Array>(&data); }
const Value::Members* Value::AsObject() const { return std::get_if<Members>(&data); }
Value::Members* Value::AsObject() { return std::get_if<Members>(&data); }

const Value* Value::Find(std::string_view key) const {
  if (const Members* members = AsObject())
    for (const Member& member : *members)
      if (member.key == key) return &member.value;
  return nullptr;
}

Value* Value::Find(std::string_view key) {
  return const_cast<Value*>(static_cast<const Value&>(*this).Find(key));
}

void Value::Set(std::string_view key, Value value) {
  if (!IsObject()) data = Members{};
  if (Value* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  // Appending may reallocate, so pointers from an earlier Find into this object can go stale.
  std::get<Members>(data).push_back({std::string(key), std::move(value)});
}

bool Value::Erase(std::string_view key) {
  Members* members = AsObject();
  if (!members) return false;
  for (auto it = members->begin(); it != members->end(); ++it) {
    if (it->key == key) {
      members->erase(it);
      return true;
    }
  }
  return false;
}

// The alternative is compared before its contents: Value(1) and Value(1.0) differ, and so do
// objects with the same members in another order.
bool Value::operator==(const Value& other) const { return data == other.data; }

std::string ParseError::Message() const { return reason + " at byte " + std::to_string(offset); }

}  // namespace Engine::Json
