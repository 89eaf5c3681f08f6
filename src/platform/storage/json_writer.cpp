#include <cmath>
#include <string>

#include "platform/storage/json.h"
#include "platform/storage/json_number.h"

namespace Engine::Json {

namespace {

void WriteString(std::string& out, const std::string& text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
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
