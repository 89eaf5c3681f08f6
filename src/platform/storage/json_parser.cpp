// Parsing through nlohmann's SAX interface, straight into our Value, with our limits and our
// error texts. nlohmann reads the tokens; what it cannot tell us, we find in the text ourselves
// (json_text_scan.h): where a token began, and where the one value of the text ends.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/json.h"
#include "platform/storage/json_text_scan.h"

namespace Engine::Json {

namespace {

// Objects with more members than this get a key index while parsing, so that a file of many
// keys is checked for duplicates in linear time instead of quadratic.
constexpr std::size_t IndexedObjectSize = 16;

// Builds the Value as nlohmann reports tokens. A repeated key keeps the place of its first
// appearance and the value of its last.
class Builder {
 public:
  explicit Builder(int maxDepth_) : maxDepth(maxDepth_) {}

  bool null() { return Put(Value()) != nullptr; }
  bool boolean(bool value) { return Put(Value(value)) != nullptr; }
  bool number_integer(std::int64_t value) { return Put(Value(value)) != nullptr; }
  // Beyond int64 it becomes the nearest double, as its literal would read.
  bool number_unsigned(std::uint64_t value) { return Put(Value(value)) != nullptr; }
  bool number_float(double value, const std::string&) { return Put(Value(value)) != nullptr; }
  bool string(std::string& value) { return Put(Value(std::move(value))) != nullptr; }
  bool binary(nlohmann::ordered_json::binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return Open(Value::MakeObject()); }
  bool start_array(std::size_t) { return Open(Value::MakeArray()); }
  bool key(std::string& name) {
    frames.back().key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position_, const std::string& lastToken_, const nlohmann::detail::exception& error) {
    position = position_;
    lastToken = lastToken_;
    overflow = error.id == 406;
    message = error.what();
    return false;
  }

  Value root;
  bool tooDeep = false;
  // What nlohmann said about the first error: the bytes it had read, the token so far, its text.
  std::size_t position = 0;
  std::string lastToken;
  bool overflow = false;
  std::string message;

 private:
  struct Frame {
    Value* value;
    std::string key;  // of the member whose value comes next
    std::unordered_map<std::string, std::size_t> index;
  };

  bool Open(Value container) {
    if (static_cast<int>(frames.size()) >= maxDepth) {
      tooDeep = true;
      return false;
    }
    Value* placed = Put(std::move(container));
    frames.push_back({placed, {}, {}});
    return true;
  }

  bool Close() {
    frames.pop_back();
    return true;
  }

  // Where value went: the containers below it stay where they are until it is complete.
  Value* Put(Value value) {
    if (frames.empty()) {
      root = std::move(value);
      return &root;
    }
    Frame& frame = frames.back();
    if (Value::Array* items = frame.value->AsArray()) {
      items->push_back(std::move(value));
      return &items->back();
    }
    Value::Members& members = *frame.value->AsObject();
    if (Value* existing = FindMember(frame)) {
      *existing = std::move(value);
      return existing;
    }
    members.push_back({std::move(frame.key), std::move(value)});
    if (!frame.index.empty()) frame.index.emplace(members.back().key, members.size() - 1);
    return &members.back().value;
  }

  Value* FindMember(Frame& frame) {
    Value::Members& members = *frame.value->AsObject();
    if (members.size() <= IndexedObjectSize) {
      for (Value::Member& member : members)
        if (member.key == frame.key) return &member.value;
      return nullptr;
    }
    if (frame.index.empty())
      for (std::size_t i = 0; i < members.size(); ++i) frame.index.emplace(members[i].key, i);
    const auto found = frame.index.find(frame.key);
    return found == frame.index.end() ? nullptr : &members[found->second].value;
  }

  int maxDepth;
  std::vector<Frame> frames;
};

std::string Describe(unsigned char byte) {
  if (byte >= 0x21 && byte < 0x7F) return std::string("character '") + static_cast<char>(byte) + "'";
  static constexpr char hex[] = "0123456789abcdef";
  return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Turns what nlohmann said about an error into our reason and the offset our readers have always
// reported: the start of the token that does not fit, or the byte inside it that is wrong.
class ErrorTranslator {
 public:
  ErrorTranslator(std::string_view text_, const Builder& said) : text(text_), builder(said) {
    // nlohmann counts the end of input as a byte read; the last byte read is where it stopped.
    failed = std::min(said.position == 0 ? 0 : said.position - 1, text.size());
    // "... syntax error while parsing <context> - <what>; expected <token>"
    const std::string_view message = said.message;
    const std::size_t contextAt = message.find("while parsing ");
    const std::size_t detailAt = message.find(" - ");
    if (contextAt != std::string_view::npos && detailAt != std::string_view::npos) {
      context = message.substr(contextAt + 14, detailAt - contextAt - 14);
      detail = message.substr(detailAt + 3);
    }
  }

  ParseError Translate() const {
    if (builder.overflow) return {"number out of range", builder.position - builder.lastToken.size()};
    if (StartsWith(detail, "invalid BOM")) return Unexpected(0);
    if (StartsWith(detail, "unexpected ")) return Misplaced();
    return Malformed();
  }

 private:
  ParseError EndOfInput() const { return {"unexpected end of input", text.size()}; }
  ParseError Unexpected(std::size_t at) const {
    if (at >= text.size()) return EndOfInput();
    return {"unexpected " + Describe(static_cast<unsigned char>(text[at])), at};
  }

  // A whole token where another was expected.
  ParseError Misplaced() const {
    const std::string_view token = detail.substr(11, detail.find(';') - 11);
    std::size_t start = builder.position - 1;  // one of [ ] { } : ,
    if (token == "end of input") {
      if (failed >= text.size()) return EndOfInput();
      start = failed;  // a zero byte, which ends nlohmann's input
    } else if (token == "number literal" || token == "string literal") {
      start = builder.position - builder.lastToken.size();
    } else if (token == "true literal" || token == "null literal") {
      start = builder.position - 4;
    } else if (token == "false literal") {
      start = builder.position - 5;
    }
    return InContext(start);
  }

  // A token that nlohmann could not read. Where a token of its kind may stand, the byte that is
  // wrong is reported; where it may not, its start is, as the reader never reads it.
  ParseError Malformed() const {
    const std::size_t start = StartOfMalformedToken();
    const bool stringKey = context == "object key" && start < text.size() && text[start] == '"';
    if (context != "value" && !stringKey) return InContext(start);
    if (const std::optional<ParseError> zero = LeadingZero(start)) return *zero;
    const bool atEnd = failed >= text.size();
    if (StartsWith(detail, "invalid string: control character")) return {"control character in string", failed};
    if (StartsWith(detail, "invalid string: missing closing quote") || atEnd) return EndOfInput();
    if (StartsWith(detail, "invalid string: forbidden character after backslash"))
      return {"invalid escape in string", failed - 1};
    if (StartsWith(detail, "invalid string: '\\u' must be followed by 4 hex digits"))
      return {"invalid \\u escape", text.rfind('\\', failed - 1)};
    if (StartsWith(detail, "invalid string: surrogate U+DC00..U+DFFF must follow"))
      return {"unpaired surrogate in \\u escape", text.rfind('\\', failed - 1)};
    if (StartsWith(detail, "invalid string: surrogate U+D800..U+DBFF must be followed"))
      return {"unpaired surrogate in \\u escape", HighSurrogateEscape()};
    if (StartsWith(detail, "invalid string: ill-formed UTF-8 byte")) return BadUtf8();
    return Unexpected(failed);  // numbers and literals
  }

  ParseError InContext(std::size_t start) const {
    if (const std::optional<ParseError> zero = LeadingZero(start)) return *zero;
    if (context == "object key") return {"expected a string key", start};
    if (context == "object separator") return {"expected ':'", start};
    if (context == "object") return {"expected ',' or '}'", start};
    if (context == "array") return {"expected ',' or ']'", start};
    return Unexpected(start);
  }

  // nlohmann reads "01" as the number 0 and then a second number.
  std::optional<ParseError> LeadingZero(std::size_t start) const {
    if (start == 0 || start >= text.size() || !TextScan::IsDigit(text[start]) || text[start - 1] != '0')
      return std::nullopt;
    return ParseError{"leading zero in number", start - 1};
  }

  std::size_t StartOfMalformedToken() const {
    if (StartsWith(detail, "invalid string") || StartsWith(detail, "invalid number")) {
      // nlohmann's token text holds the token's bytes, the failing one shown as <U+00XX> when
      // it is a control character.
      const bool shown = failed < text.size() && static_cast<unsigned char>(text[failed]) < 0x20;
      const std::size_t length = builder.lastToken.size() - (shown ? 7 : 0);
      return std::min(failed + 1, text.size()) - length;
    }
    return TextScan::StartOfLiteral(text, failed);
  }

  // A high surrogate's escape followed by no escape, by "\" and no "u", or by an escape that is
  // not a low surrogate: nlohmann stopped 6, 7 or 11 bytes after its backslash.
  std::size_t HighSurrogateEscape() const {
    if (failed >= 5 && text[failed - 5] == '\\') return failed - 11;
    if (failed >= 6 && text[failed - 6] == '\\') return failed - 6;
    return failed - 7;
  }

  // Reported at the start of the sequence; a sequence cut short by the end of the input is a
  // truncated file, not bad UTF-8.
  ParseError BadUtf8() const {
    const std::size_t lead = TextScan::StartOfUtf8Sequence(text, failed);
    if (TextScan::CutShortUtf8(text, lead)) return EndOfInput();
    return {"invalid UTF-8 in string", lead};
  }

  std::string_view text;
  const Builder& builder;
  std::size_t failed = 0;
  std::string_view context;
  std::string_view detail;
};

ParseError TrailingDataError(std::string_view text, std::size_t start) {
  const std::size_t end = TextScan::EndOfValue(text, start);
  if (end < text.size() && TextScan::IsDigit(text[end]) && text[end - 1] == '0') return {"leading zero in number", end - 1};
  const std::size_t next = TextScan::SkipWhitespace(text, end);
  if (next < text.size()) return {"unexpected data after the value", next};
  return {};
}

}  // namespace

ParseResult Parse(std::string_view text, const ParseLimits& limits) {
  ParseResult result;
  if (text.size() > limits.maxBytes) {
    result.error = {"input larger than " + std::to_string(limits.maxBytes) + " bytes", limits.maxBytes};
    return result;
  }
  Builder builder(limits.maxDepth);
  // Not strict: nlohmann would take a zero byte after the value for the end of the input.
  const bool read = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder,
                                                      nlohmann::ordered_json::input_format_t::json, false);
  if (read) {
    result.error = TrailingDataError(text, TextScan::SkipWhitespace(text, text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
    result.ok = result.error.reason.empty();
    if (result.ok) result.value = std::move(builder.root);
  } else if (builder.tooDeep) {
    result.error = {"nesting deeper than " + std::to_string(limits.maxDepth) + " levels",
                    TextScan::OpeningBeyondDepth(text, limits.maxDepth)};
  } else {
    result.error = ErrorTranslator(text, builder).Translate();
  }
  return result;
}

}  // namespace Engine::Json
