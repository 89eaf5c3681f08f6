/*
 * Finds positions in JSON text by walking its bytes, building no values and keeping no state
 * between calls. The forward scans step over whole tokens, and both bracket counters skip strings
 * in one go so that brackets inside them do not count as nesting. The backward scans start from
 * the offset of a wrong byte and look for the beginning of the word or UTF-8 sequence it broke.
 */
#include "platform/storage/json_text_scan.h"

#include <array>

namespace Engine::Json::TextScan {

namespace {

// Just past the string whose opening quote is at `at`.
std::size_t EndOfString(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    // The character after a backslash is skipped unread, so the inner quote of "a\"b" does not end
    // the string.
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return text.size();
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Just past the number at `at`, read as the grammar reads it: "01" is the number 0.
std::size_t EndOfNumber(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '-') ++at;
  at = at < text.size() && text[at] == '0' ? at + 1 : SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') at = SkipDigits(text, at + 1);
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    at = SkipDigits(text, at);
  }
  return at;
}

std::size_t SequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }
// 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF.
bool IsLead(unsigned char byte) { return byte >= 0xC2 && byte <= 0xF4; }
bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }
// Plain char may be signed, and then bytes from 0x80 up would compare as negative.
unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

}  // namespace

std::size_t SkipWhitespace(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

std::size_t EndOfValue(std::string_view text, std::size_t at) {
  switch (at < text.size() ? text[at] : '\0') {
    case '"': return EndOfString(text, at);
    case 't':
    // Not checked against the end of the text: this relies on the word being complete.
    case 'n': return at + 4;
    case 'f': return at + 5;
    case '[':
    case '{': break;
    default: return EndOfNumber(text, at);
  }
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '"') {
      // One back, because the loop's ++i then lands just past the closing quote.
      i = EndOfString(text, i) - 1;
    } else if (text[i] == '[' || text[i] == '{') {
      ++depth;
    } else if ((text[i] == ']' || text[i] == '}') && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

std::size_t OpeningBeyondDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      i = EndOfString(text, i) - 1;
    } else if (text[i] == '[' || text[i] == '{') {
      if (++depth > maxDepth) return i;
    } else if (text[i] == ']' || text[i] == '}') {
      --depth;
    }
  }
  return text.size();
}

std::size_t StartOfLiteral(std::string_view text, std::size_t failed) {
  // A word's first letter appears in no other word's unfinished part, so one start fits at most.
  static constexpr std::array<std::string_view, 3> words = {"true", "false", "null"};
  // Four is the longest unfinished part, "fals". With "trux" failing at 3, the part "tru" matches
  // and gives 0; a finished word never matches.
  for (std::size_t read = 1; read <= 4 && read <= failed; ++read) {
    const std::string_view part = text.substr(failed - read, read);
    for (const std::string_view word : words)
      if (read < word.size() && word.starts_with(part)) return failed - read;
  }
  return failed;
}

std::size_t StartOfUtf8Sequence(std::string_view text, std::size_t failed) {
  std::size_t next = failed;  // back over the continuation bytes accepted before the wrong one
  while (next > 0 && failed - next < 3 && IsContinuation(ByteAt(text, next - 1))) --next;
  if (next == 0) return failed;
  const std::size_t lead = next - 1;
  // For E2 82 41 failing at 2, the lead at 0 needs three bytes, so 0 is returned. After a complete
  // C3 A9, 0 + 2 is not past 2 and failed stands.
  if (IsLead(ByteAt(text, lead)) && lead + SequenceLength(ByteAt(text, lead)) > failed) return lead;
  return failed;
}

bool CutShortUtf8(std::string_view text, std::size_t lead) {
  if (lead >= text.size() || !IsLead(ByteAt(text, lead)) || lead + SequenceLength(ByteAt(text, lead)) <= text.size())
    return false;
  for (std::size_t i = lead + 1; i < text.size(); ++i)
    if (!IsContinuation(ByteAt(text, i))) return false;
  return true;
}

}  // namespace Engine::Json::TextScan
