#pragma once

#include <cstddef>
#include <string_view>

// Small scans of JSON text that nlohmann already checked, for what its reports leave out: where
// the one value of a text ends, where nesting first goes too deep, where a broken token began.
namespace Engine::Json::TextScan {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first byte at or after at that is not JSON whitespace.
std::size_t SkipWhitespace(std::string_view text, std::size_t at);
// Just past the value that starts at `at`; the value is well formed.
std::size_t EndOfValue(std::string_view text, std::size_t at);
// The '[' or '{' that opens level maxDepth + 1, in a text well formed up to it.
std::size_t OpeningBeyondDepth(std::string_view text, int maxDepth);
// The start of a true, false or null cut off by a wrong byte at `failed`; failed itself when no
// such word leads up to it (a byte that starts no token).
std::size_t StartOfLiteral(std::string_view text, std::size_t failed);
// The lead byte of the UTF-8 sequence in which the byte at `failed` is wrong: failed itself
// unless an unfinished sequence leads up to it.
std::size_t StartOfUtf8Sequence(std::string_view text, std::size_t failed);
// True when the sequence that starts at lead has nothing wrong but the end of the text.
bool CutShortUtf8(std::string_view text, std::size_t lead);

}  // namespace Engine::Json::TextScan
