// The files the game writes: control characters as \u00XX, doubles as the shortest text that
// reads back (json_number.h), and strings always valid UTF-8, so that the reader never sets a
// save of ours aside as damaged.
#include <cmath>
#include <string>

#include "platform/storage/json.h"
#include "platform/storage/json_number.h"

namespace Engine::Json {

namespace {

// Length of the well-formed UTF-8 sequence that starts at `at` (its lead byte is 0x80 or above),
// or 0 with `valid` set to how many of its bytes were right before the one that is wrong or
// missing: a broken sequence is replaced whole, and the byte that broke it is read again.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, std::size_t& valid) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte, narrower after some leads
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  valid = length == 0 ? 0 : 1;
  for (std::size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
    const unsigned byte = at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    if (byte < low || byte > high) return 0;
    ++valid;
  }
  return length;
}

void WriteString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      std::size_t valid = 0;
      if (const std::size_t length = Utf8SequenceLength(text, i, valid)) {
        out.append(text.substr(i, length));
        i += length;
      } else {
        out += "\xEF\xBF\xBD";  // U+FFFD
        i += valid == 0 ? 1 : valid;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
    ++i;
  }
  out += '"';
}

class Writer {
 public:
  Writer(bool indented_, int indentWidth_) : indented(indented_), indentWidth(indentWidth_ < 0 ? 0 : indentWidth_) {}

  void Write(const Value& value, int level) {
    switch (value.Kind()) {
      case ValueKind::Null: out += "null"; return;
      case ValueKind::Bool: out += *value.AsBool() ? "true" : "false"; return;
      case ValueKind::Number: WriteNumber(value); return;
      case ValueKind::String: WriteString(out, *value.AsString()); return;
      case ValueKind::Array: WriteArray(*value.AsArray(), level); return;
      case ValueKind::Object: WriteObject(*value.AsObject(), level); return;
    }
  }

  std::string out;

 private:
  void WriteNumber(const Value& value) {
    if (const std::optional<std::int64_t> integer = value.AsInteger()) {
      out += std::to_string(*integer);
      return;
    }
    const double number = *value.AsDouble();
    // JSON has no text for infinities and NaN; null is what readers expect in their place.
    out += std::isfinite(number) ? Detail::WriteDouble(number) : "null";
  }

  void NewLine(int level) {
    if (!indented) return;
    out += '\n';
    out.append(static_cast<std::size_t>(level) * static_cast<std::size_t>(indentWidth), ' ');
  }

  void WriteArray(const Value::Array& items, int level) {
    if (items.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out += ',';
      NewLine(level + 1);
      Write(items[i], level + 1);
    }
    NewLine(level);
    out += ']';
  }

  void WriteObject(const Value::Members& members, int level) {
    if (members.empty()) {
      out += "{}";
      return;
    }
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i > 0) out += ',';
      NewLine(level + 1);
      WriteString(out, members[i].key);
      out += indented ? ": " : ":";
      Write(members[i].value, level + 1);
    }
    NewLine(level);
    out += '}';
  }

  bool indented;
  int indentWidth;
};

}  // namespace

std::string Serialize(const Value& value) {
  Writer writer(false, 0);
  writer.Write(value, 0);
  return std::move(writer.out);
}

std::string SerializeIndented(const Value& value, int indentWidth) {
  Writer writer(true, indentWidth);
  writer.Write(value, 0);
  return std::move(writer.out);
}

}  // namespace Engine::Json
