// Writing through nlohmann's serializer, which lays out the text and replaces invalid UTF-8 in
// strings with U+FFFD, so that whatever we write our reader accepts. Two spellings of its differ
// from what the game has always written, and the files stay byte for byte as they were: control
// characters are written \u00XX (nlohmann writes \n, \t, ...), and doubles as the shortest text
// that reads back, in fixed or exponent form, whichever is shorter (json_number.h).
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "platform/storage/json.h"
#include "platform/storage/json_number.h"

namespace Engine::Json {

namespace {

using Ordered = nlohmann::ordered_json;

// Every double goes into doubles in the order the text will show it.
Ordered ToOrdered(const Value& value, std::vector<double>& doubles) {
  switch (value.Kind()) {
    case ValueKind::Null: return nullptr;
    case ValueKind::Bool: return *value.AsBool();
    case ValueKind::Number: {
      if (const std::optional<std::int64_t> integer = value.AsInteger()) return *integer;
      const double number = *value.AsDouble();
      // JSON has no text for infinities and NaN; null is what readers expect in their place.
      if (!std::isfinite(number)) return nullptr;
      doubles.push_back(number);
      return number;
    }
    case ValueKind::String: return *value.AsString();
    case ValueKind::Array: {
      Ordered items = Ordered::array();
      for (const Value& item : *value.AsArray()) items.push_back(ToOrdered(item, doubles));
      return items;
    }
    case ValueKind::Object: {
      Ordered members = Ordered::object();
      // Straight onto the underlying list: ordered_map's own insert searches for the key each
      // time, quadratic for a large object, and ours holds each key once already.
      for (const Value::Member& member : *value.AsObject())
        members.get_ref<Ordered::object_t&>().emplace_back(member.key, ToOrdered(member.value, doubles));
      return members;
    }
  }
  return nullptr;
}

// Puts our spelling of control characters and doubles into nlohmann's text.
std::string Respell(const std::string& text, const std::vector<double>& doubles) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  std::size_t nextDouble = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '"') inString = false;
      if (c != '\\') {
        out += c;
        continue;
      }
      const char escaped = text[++i];
      const std::string_view shortForms = "b\bf\fn\nr\rt\t";
      const std::size_t form = shortForms.find(escaped);
      if (form != std::string_view::npos && form % 2 == 0) {
        const auto byte = static_cast<unsigned char>(shortForms[form + 1]);
        out += "\\u00";
        out += hex[byte >> 4];
        out += hex[byte & 15];
      } else {
        out += '\\';
        out += escaped;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
    const std::string_view number(text.data() + i, end - i);
    if (number.find_first_of(".eE") != std::string_view::npos && nextDouble < doubles.size())
      out += Detail::WriteDouble(doubles[nextDouble++]);
    else
      out += number;
    i = end - 1;
  }
  return out;
}

std::string Write(const Value& value, int indent) {
  std::vector<double> doubles;
  const Ordered ordered = ToOrdered(value, doubles);
  return Respell(ordered.dump(indent, ' ', false, Ordered::error_handler_t::replace), doubles);
}

}  // namespace

std::string Serialize(const Value& value) { return Write(value, -1); }

std::string SerializeIndented(const Value& value, int indentWidth) { return Write(value, indentWidth < 0 ? 0 : indentWidth); }

}  // namespace Engine::Json
