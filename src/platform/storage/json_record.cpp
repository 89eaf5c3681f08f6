#include "platform/storage/json_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/storage/json_number.h"

namespace Engine::Json {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The bytes a continuation may take after the lead byte `lead`, at the first continuation; the
// later ones take 0x80..0xBF. These are the well-formed sequences of UTF-8: no overlong forms, no
// surrogates, nothing past U+10FFFF.
struct Lead {
  int continuations = -1;  // -1: not a lead byte
  unsigned char low = 0x80, high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1};
  if (byte == 0xE0) return {2, 0xA0, 0xBF};
  if (byte == 0xED) return {2, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2};
  if (byte == 0xF0) return {3, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3};
  if (byte == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

// A quote, a backslash or a control character.
void AppendEscaped(std::string& out, char c) {
  static constexpr char hex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20) {
    out += '\\';
    out += c;
    return;
  }
  // Every control character in the \u00XX form, the short forms (\n, \t, ...) included: the
  // files have always been written so.
  out += "\\u00";
  out += hex[byte >> 4];
  out += hex[byte & 15];
}

// The bytes written as they are, as a table: every byte of every key and value of an analytics
// event passes through here.
constexpr auto PlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0; byte < 256; ++byte) plain[byte] = IsPlainByte(static_cast<unsigned char>(byte));
  return plain;
}();

std::size_t PlainRunEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && PlainBytes[static_cast<unsigned char>(text[from])]) ++from;
  return from;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  // Names and values are mostly plain through and through: one append for the whole of them.
  if (PlainRunEnd(text, 0) == text.size()) {
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* to = out.data() + at;
    *to = '"';
    if (!text.empty()) std::memcpy(to + 1, text.data(), text.size());
    to[text.size() + 1] = '"';
    return;
  }
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of what needs no escape go in whole.
    const std::size_t plain = PlainRunEnd(text, i);
    if (plain > i) {
      out.append(text.substr(i, plain - i));
      i = plain;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      AppendEscaped(out, text[i++]);
      continue;
    }
    const Lead lead = LeadOf(byte);
    if (lead.continuations < 0) {
      out += Replacement;
      ++i;
      continue;
    }
    // A sequence broken at a byte is replaced up to that byte, which then starts afresh: it may
    // be fine on its own. One cut short by the end of the text is replaced once.
    std::size_t end = i + 1;
    bool whole = true;
    for (int k = 0; k < lead.continuations; ++k, ++end) {
      if (end >= text.size()) {
        whole = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[end]);
      const unsigned char low = k == 0 ? lead.low : 0x80, high = k == 0 ? lead.high : 0xBF;
      if (next < low || next > high) {
        whole = false;
        break;
      }
    }
    if (whole)
      out.append(text.substr(i, end - i));
    else
      out += Replacement;
    i = end;
  }
  out += '"';
}

Record& Record::Add(Key key, std::string_view text) {
  AddMember(key, {});
  AppendString(members, text);
  return *this;
}

Record& Record::Add(Key key, bool value) { return AddMember(key, value ? "true" : "false"); }

Record& Record::Add(Key key, double number) {
  // JSON has no text for infinities and NaN; null is what readers expect in their place.
  return std::isfinite(number) ? AddMember(key, Detail::WriteDouble(number)) : AddMember(key, "null");
}

Record& Record::Add(Key key, const Record& record) {
  AddMember(key, "{");
  members += record.members;
  members += '}';
  return *this;
}

Record& Record::Append(const Record& other) {
  if (other.members.empty()) return *this;
  if (!members.empty() && members.back() != '{') members += ',';
  members += other.members;
  return *this;
}

Record& Record::Open(Key key) { return AddMember(key, "{"); }

Record& Record::Close() {
  members += '}';
  return *this;
}

Record& Record::AddMember(Key key, std::string_view value) {
  // One allocation for an event's members, rather than one each time the text doubles.
  constexpr std::size_t TypicalBytes = 384;
  if (members.empty()) members.reserve(TypicalBytes);
  // No comma after an object's opening: only Open leaves one last, as a value never ends in it.
  const bool comma = !members.empty() && members.back() != '{';
  const std::string_view name = key.Text();
  // A plain key needs no scan, and the whole member goes in with one append: an event writes a
  // dozen of them, and each append of a piece costs more than the piece's few bytes.
  char piece[96];
  if (key.Plain() && name.size() + value.size() + 4 <= sizeof piece) {
    char* to = piece;
    if (comma) *to++ = ',';
    *to++ = '"';
    to = std::copy(name.begin(), name.end(), to);
    *to++ = '"';
    *to++ = ':';
    to = std::copy(value.begin(), value.end(), to);
    members.append(piece, to);
    return *this;
  }
  if (comma) members += ',';
  AppendString(members, name);
  members += ':';
  members += value;
  return *this;
}

void Record::AddInteger(Key key, std::int64_t number) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  AddMember(key, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

}  // namespace Engine::Json
