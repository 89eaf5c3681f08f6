/*
 * Decodes short texts to their end and compares the code points with a written-out list, for sound
 * UTF-8 as well as for stray, cut-off, overlong and out-of-range bytes.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Utf8Reader;

struct Case {
  const char* name;
  std::string text;
  std::vector<char32_t> codepoints;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Next returns false only when the text is used up, not at a bad byte, so the loop also collects
// what follows one.
std::vector<char32_t> Read(const std::string& text) {
  std::vector<char32_t> out;
  Utf8Reader reader(text);
  for (char32_t c = 0; reader.Next(c);) out.push_back(c);
  return out;
}

class Utf8Test : public ::testing::TestWithParam<Case> {};

// Broken text reads as one replacement per bad byte and never swallows the good text after it.
TEST_P(Utf8Test, ReadsCodePointsAndReplacesWhatIsNotUtf8) { EXPECT_EQ(Read(GetParam().text), GetParam().codepoints); }

constexpr char32_t Bad = Utf8Reader::Replacement;

// Some sequences have the right shape but a forbidden value: C0 AF would spell a slash in two
// bytes, ED A0 80 gives D800, and F5 80 80 80 lies above 10FFFF. The literals are split because a
// hex escape takes in every hex digit after it, so a letter a or b would become part of the byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Case{"Ascii", "Go 1", {'G', 'o', ' ', '1'}},
                      Case{"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x89", {0xE9, 0x20AC, 0x1F389}},
                      Case{"IconFromThePrivateUseArea", "\uF40A", {0xF40A}},
                      Case{"StrayContinuationByte",
                           "a\x80"
                           "b",
                           {'a', Bad, 'b'}},
                      Case{"CutOffAtTheEnd", "a\xE2\x82", {'a', Bad, Bad}},
                      Case{"LeadWithoutItsContinuation",
                           "\xC3"
                           "a",
                           {Bad, 'a'}},
                      Case{"Overlong", "\xC0\xAF\xE0\x80\xAF", {Bad, Bad, Bad, Bad, Bad}},
                      Case{"Surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
                      Case{"BeyondUnicode", "\xF5\x80\x80\x80", {Bad, Bad, Bad, Bad}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
