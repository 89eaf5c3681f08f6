// A reader of our own rather than a library's: it is small (the web download counts every byte),
// and the reasons and byte offsets it reports are the ones our error lines and tests name.
#include <charconv>
#include <string>
#include <unordered_map>

#include "platform/storage/json.h"
#include "platform/storage/json_number.h"

namespace Engine::Json {

namespace {

// Objects with more members than this get a key index while parsing, so that a file of many
// keys is checked for duplicates in linear time instead of quadratic.
constexpr std::size_t IndexedObjectSize = 16;

// Recursive descent over the text with one cursor, position. The parsing methods return true with
// position just past what they read, or false once an error is recorded; callers pass false
// straight up without trying to recover.
class Parser {
 public:
  Parser(std::string_view text_, const ParseLimits& limits_) : text(text_), limits(limits_) {}

  ParseResult Run() {
    ParseResult result;
    if (text.size() > limits.maxBytes) {
      // The offset is that of the first byte beyond the limit.
      Fail("input larger than " + std::to_string(limits.maxBytes) + " bytes", limits.maxBytes);
    } else {
      // Skipping the mark only moves the cursor, so reported offsets still count its three bytes.
      if (text.starts_with("\xEF\xBB\xBF")) position = 3;
      SkipWhitespace();
      if (ParseValue(result.value, 0)) {
        SkipWhitespace();
        if (position < text.size()) Fail("unexpected data after the value", position);
      }
    }
    result.ok = !failed;
    if (failed) {
      // Drops whatever was built before the error, so a failed result never carries half a
      // document.
      result.value = Value();
      result.error = error;
    }
    return result;
  }

 private:
  bool Fail(std::string reason, std::size_t offset) {
    // The first error is kept; a later call cannot replace its reason or offset.
    if (!failed) error = {std::move(reason), offset};
    failed = true;
    return false;
  }
  bool FailUnexpected(std::size_t offset) {
    if (offset >= text.size()) return Fail("unexpected end of input", text.size());
    return Fail("unexpected " + Describe(static_cast<unsigned char>(text[offset])), offset);
  }
  static std::string Describe(unsigned char byte) {
    // The range leaves out space and control bytes, which would be unreadable in a message: a
    // newline is described as "byte 0x0a".
    if (byte >= 0x21 && byte < 0x7F) return std::string("character '") + static_cast<char>(byte) + "'";
    static constexpr char hex[] = "0123456789abcdef";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
  }

  bool AtEnd() const { return position >= text.size(); }
  // A zero byte in the text looks the same as the end here, so callers ask AtEnd before choosing
  // their error.
  char Peek() const { return AtEnd() ? '\0' : text[position]; }

  void SkipWhitespace() {
    while (!AtEnd()) {
      const char c = text[position];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++position;
    }
  }

  bool ParseValue(Value& out, int depth) {
    if (AtEnd()) return FailUnexpected(position);
    switch (text[position]) {
      // A top-level container has depth 1, and each nested one adds 1; scalars add nothing.
      case '{': return ParseObject(out, depth + 1);
      case '[': return ParseArray(out, depth + 1);
      case '"': {
        std::string value;
        if (!ParseString(value)) return false;
        out = Value(std::move(value));
        return true;
      }
      case 't': return ParseLiteral("true", Value(true), out);
      case 'f': return ParseLiteral("false", Value(false), out);
      case 'n': return ParseLiteral("null", Value(), out);
      default:
        if (text[position] == '-' || (text[position] >= '0' && text[position] <= '9')) return ParseNumber(out);
        return FailUnexpected(position);
    }
  }

  bool EnterContainer(int depth) {
    // Checked before going deeper, which bounds the recursion on hostile nesting. With a limit of
    // 64, the 65th open bracket fails at its own offset.
    if (depth > limits.maxDepth)
      return Fail("nesting deeper than " + std::to_string(limits.maxDepth) + " levels", position);
    ++position;
    SkipWhitespace();
    return true;
  }

  bool ParseObject(Value& out, int depth) {
    if (!EnterContainer(depth)) return false;
    out = Value::MakeObject();
    // Stays valid through the loop, since out is not assigned again and nested values are parsed
    // into the members.
    Value::Members& members = *out.AsObject();
    // Maps a key to its place in members rather than to a pointer, because growth of the vector
    // moves the members.
    std::unordered_map<std::string, std::size_t> index;
    if (Peek() == '}') {
      ++position;
      return true;
    }
    while (true) {
      // After a comma this also turns away a closing brace, so a trailing comma is an error.
      if (Peek() != '"') {
        if (AtEnd()) return FailUnexpected(position);
        return Fail("expected a string key", position);
      }
      std::string key;
      if (!ParseString(key)) return false;
      SkipWhitespace();
      if (Peek() != ':') {
        if (AtEnd()) return FailUnexpected(position);
        return Fail("expected ':'", position);
      }
      ++position;
      SkipWhitespace();
      // Parsed in place: moving values around is most of the cost for large files.
      members.push_back({std::move(key), Value()});
      if (!ParseValue(members.back().value, depth)) return false;
      // A repeated key keeps the place of its first appearance and the value of its last.
      Value* existing = nullptr;
      const std::size_t earlier = members.size() - 1;
      // Up to 17 members are compared one by one. The 18th finds the index empty, fills it with
      // the 17 before it, then adds itself.
      if (earlier > IndexedObjectSize) {
        if (index.empty())
          for (std::size_t i = 0; i < earlier; ++i) index.emplace(members[i].key, i);
        // For a repeated key emplace adds nothing and yields the first appearance, so the index
        // still matches members after the duplicate is popped.
        if (auto [it, added] = index.emplace(members.back().key, earlier); !added) existing = &members[it->second].value;
      } else {
        for (std::size_t i = 0; i < earlier && !existing; ++i)
          if (members[i].key == members.back().key) existing = &members[i].value;
      }
      // {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
      if (existing) {
        *existing = std::move(members.back().value);
        members.pop_back();
      }
      SkipWhitespace();
      if (Peek() == ',') {
        ++position;
        SkipWhitespace();
        continue;
      }
      if (Peek() == '}') {
        ++position;
        return true;
      }
      if (AtEnd()) return FailUnexpected(position);
      return Fail("expected ',' or '}'", position);
    }
  }

  bool ParseArray(Value& out, int depth) {
    if (!EnterContainer(depth)) return false;
    Value::Array items;
    if (Peek() == ']') {
      ++position;
      out = Value(std::move(items));
      return true;
    }
    while (true) {
      // The item is added first and parsed in place. For "[1,]" ParseValue then meets the closing
      // bracket and fails there.
      items.emplace_back();
      if (!ParseValue(items.back(), depth)) return false;
      SkipWhitespace();
      if (Peek() == ',') {
        ++position;
        SkipWhitespace();
        continue;
      }
      if (Peek() == ']') {
        ++position;
        out = Value(std::move(items));
        return true;
      }
      if (AtEnd()) return FailUnexpected(position);
      return Fail("expected ',' or ']'", position);
    }
  }

  bool ParseLiteral(std::string_view word, Value value, Value& out) {
    // Compared byte by byte so that the error names the first wrong one: "trux" fails at its x.
    // Letters after a full match, as in "truex", are left for the caller to reject.
    for (std::size_t i = 0; i < word.size(); ++i)
      if (position + i >= text.size() || text[position + i] != word[i]) return FailUnexpected(position + i);
    position += word.size();
    out = std::move(value);
    return true;
  }

  bool ScanDigits() {
    const std::size_t start = position;
    while (!AtEnd() && text[position] >= '0' && text[position] <= '9') ++position;
    // At least one digit is required, which is what rejects "-", "1." and "1e".
    if (position == start) return FailUnexpected(position);
    return true;
  }

  bool ParseNumber(Value& out) {
    const std::size_t start = position;
    if (Peek() == '-') ++position;
    // A leading zero must stand alone in the integer part: "0.5" goes on, while "01" fails at the
    // offset of the zero.
    if (Peek() == '0') {
      ++position;
      if (Peek() >= '0' && Peek() <= '9') return Fail("leading zero in number", position - 1);
    } else if (!ScanDigits()) {
      return false;
    }
    bool integer = true;
    if (Peek() == '.') {
      integer = false;
      ++position;
      if (!ScanDigits()) return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integer = false;
      ++position;
      if (Peek() == '+' || Peek() == '-') ++position;
      if (!ScanDigits()) return false;
    }
    const std::string_view literal = text.substr(start, position - start);
    if (integer) {
      std::int64_t value = 0;
      const auto [end, status] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
      // An integer too large for int64 falls through and becomes a double, as 9223372036854775808
      // does. "-0" is read here as the integer 0 and loses its sign.
      if (status == std::errc() && end == literal.data() + literal.size()) {
        out = Value(value);
        return true;
      }
    }
    const std::optional<double> value = Detail::ReadDouble(literal);
    // A literal such as 1e400 ends here, reported at the number's first character.
    if (!value) return Fail("number out of range", start);
    out = Value(*value);
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The four hex digits after "\u" at position; position moves past them.
  bool ReadHex4(unsigned& code) {
    // The backslash and the u are already consumed, so this is the backslash's offset, which
    // errors about the whole escape report.
    const std::size_t escape = position - 2;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) return FailUnexpected(position);
      const int digit = HexDigit(text[position]);
      if (digit < 0) return Fail("invalid \\u escape", escape);
      // Each digit shifts the earlier ones by four bits: "00e9" gives 0xE9. Four digits cannot
      // exceed 0xFFFF.
      code = code * 16 + static_cast<unsigned>(digit);
      ++position;
    }
    return true;
  }

  bool ParseUnicodeEscape(std::string& out) {
    const std::size_t escape = position - 2;
    unsigned code = 0;
    if (!ReadHex4(code)) return false;
    // A low surrogate is valid only as the second half of a pair, which is consumed below.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("unpaired surrogate in \\u escape", escape);
    if (code >= 0xD800 && code <= 0xDBFF) {
      // Input that stops after the first half, or after the backslash of the second, is reported
      // as truncated rather than as an unpaired surrogate.
      if (AtEnd() || (text[position] == '\\' && position + 1 == text.size())) return FailUnexpected(text.size());
      if (!text.substr(position).starts_with("\\u")) return Fail("unpaired surrogate in \\u escape", escape);
      position += 2;
      unsigned low = 0;
      if (!ReadHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired surrogate in \\u escape", escape);
      // Each half supplies ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    // The size of the code picks one to four bytes, with six bits in each trailing byte: 0xE9
    // becomes C3 A9. The caller has already ruled out surrogates.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Length of the well-formed UTF-8 sequence starting at position, or 0.
  std::size_t Utf8SequenceLength() const {
    const auto byte = [this](std::size_t i) -> unsigned {
      // Past the end this yields 0, which no continuation range includes, so a sequence cut short
      // gets length 0.
      return position + i < text.size() ? static_cast<unsigned char>(text[position + i]) : 0u;
    };
    const auto continuation = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
      return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    // A second byte below A0 would be an overlong form; the 90 minimum after F0 serves the same
    // purpose.
    if (lead == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    // Must come before the general E1 to EF test: second bytes above 9F would encode surrogates.
    if (lead == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
    if (lead == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    // The 8F maximum keeps the code at or below U+10FFFF.
    if (lead == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
  }

  bool ParseString(std::string& out) {
    ++position;  // the opening quote
    while (true) {
      // Plain ASCII is copied a whole run at a time; the loop stops at a quote, a backslash, a
      // control byte or a byte that needs a UTF-8 check.
      const std::size_t runStart = position;
      while (!AtEnd()) {
        const auto c = static_cast<unsigned char>(text[position]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++position;
      }
      out.append(text.substr(runStart, position - runStart));
      if (AtEnd()) return FailUnexpected(position);
      const auto c = static_cast<unsigned char>(text[position]);
      if (c == '"') {
        ++position;
        return true;
      }
      if (c < 0x20) return Fail("control character in string", position);
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength();
        if (length == 0) {
          // A sequence cut short by the end of input is a truncated file, not bad UTF-8.
          const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
          // E2 82 at the very end needs three bytes and has two, so it counts as truncated. E2
          // followed by a letter fails the loop below and is invalid UTF-8.
          bool cutShort = c >= 0xC2 && c <= 0xF4 && position + needed > text.size();
          for (std::size_t i = position + 1; cutShort && i < text.size(); ++i)
            cutShort = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
          if (cutShort) return FailUnexpected(text.size());
          return Fail("invalid UTF-8 in string", position);
        }
        out.append(text.substr(position, length));
        position += length;
        continue;
      }
      // A backslash.
      ++position;
      if (AtEnd()) return FailUnexpected(position);
      // Steps past the escape letter, so the backslash is at position - 2 for the error below and
      // in ParseUnicodeEscape.
      const char escape = text[position++];
      switch (escape) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
          if (!ParseUnicodeEscape(out)) return false;
          break;
        default: return Fail("invalid escape in string", position - 2);
      }
    }
  }

  // A view and a reference: the caller's text and limits must outlive the parser.
  std::string_view text;
  const ParseLimits& limits;
  std::size_t position = 0;
  bool failed = false;
  ParseError error;
};

}  // namespace

// Each call gets its own Parser, which lives only for this expression, so a default limits
// argument outlasts it and calls share no state.
ParseResult Parse(std::string_view text, const ParseLimits& limits) { return Parser(text, limits).Run(); }

}  // namespace Engine::Json
