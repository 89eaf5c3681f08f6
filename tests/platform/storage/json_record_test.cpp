/*
 * Checks that Record, which writes a JSON object straight to text, gives the same bytes as
 * building a Value and passing it to Serialize. Two helpers take the same key and value down the
 * two ways, and the tests compare the texts, first for a table of chosen values and then for
 * random bytes. The last tests chain calls on one Record and compare it with a Value built member
 * by member. No expected text is spelt out except for the empty object, so Serialize sets the
 * standard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <variant>

#include "platform/storage/json.h"
#include "platform/storage/json_record.h"

namespace {

using Engine::Json::Record;
using Engine::Json::Serialize;
using Engine::Json::Value;

// The analytics lines were written through Value and Serialize; the direct writer must give the
// very same bytes, or the services would count one event under two spellings.
struct MemberCase {
  // Becomes part of the test's name, so in the table it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  // The stored type decides which kind of Add and Value is tried, so the table spells out the
  // integer types instead of leaving them to the literal.
  std::variant<std::string, std::int32_t, std::int64_t, std::uint64_t, double, bool> value;
};

// The reference side: a Value object with a single member, turned into text by Serialize.
std::string ThroughValue(const std::string& key, const MemberCase& c) {
  Value object = Value::MakeObject();
  std::visit([&](const auto& value) { object.Set(key, Value(value)); }, c.value);
  return Serialize(object);
}

std::string ThroughRecord(const std::string& key, const MemberCase& c) {
  Record record;
  // visit passes the value on in its stored type, so a 64-bit number is not narrowed or turned
  // into a double on the way.
  std::visit([&](const auto& value) { record.Add(key, value); }, c.value);
  return record.Text();
}

class RecordMemberTest : public testing::TestWithParam<MemberCase> {};

TEST_P(RecordMemberTest, IsWrittenAsSerializeWritesIt) {
  const MemberCase& c = GetParam();
  EXPECT_EQ(ThroughRecord("key", c), ThroughValue("key", c));
  // Keys go through the same escaping as strings.
  if (const auto* text = std::get_if<std::string>(&c.value)) {
    // The same text now serves as key and value at once, so broken UTF-8 and control characters
    // are tried in both places.
    EXPECT_EQ(ThroughRecord(*text, c), ThroughValue(*text, c));
  }
}

// Gives 33 characters: the 32 from 0 to 0x1F, starting with NUL, and then 0x7F. They are appended
// one by one because a literal starting with NUL would be read as empty.
std::string ControlCharacters() {
  std::string text;
  for (char c = 0; c < 0x20; ++c) text += c;
  return text + "\x7f";
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Some literals are split, as in "a\xFF" "b", because a hex escape takes in every hex digit that
// follows and would swallow the b. The text with a NUL inside needs its length for the same reason
// as any C string: it would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordMemberTest,
    testing::Values(
        MemberCase{"EmptyText", std::string()}, MemberCase{"PlainText", std::string("session_end")},
        MemberCase{"QuotesBackslashesAndSlash", std::string("say \"hi\" \\ a/b")},
        MemberCase{"ControlCharacters", ControlCharacters()},
        MemberCase{"ValidUtf8", std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF")},
        MemberCase{"StrayByte", std::string("a\xFF" "b")}, MemberCase{"LoneContinuation", std::string("\x80")},
        MemberCase{"CutShortAtTheEnd", std::string("ab\xF0\x9F\x98")},
        MemberCase{"CutShortInside", std::string("\xE2\x82" "a")},
        MemberCase{"CutShortByALead", std::string("\xC3\xC3\xA9")},
        MemberCase{"Overlong", std::string("\xC0\xAF \xE0\x80\xAF \xF0\x80\x80\xAF")},
        MemberCase{"Surrogate", std::string("\xED\xA0\x80")},
        MemberCase{"PastTheLastCodePoint", std::string("\xF4\x90\x80\x80 \xF5\x80")},
        MemberCase{"NulInside", std::string("a\0b", 3)},
        MemberCase{"Zero", std::int32_t{0}}, MemberCase{"NegativeInt32", std::numeric_limits<std::int32_t>::min()},
        MemberCase{"LargestInt64", std::numeric_limits<std::int64_t>::max()},
        MemberCase{"SmallestInt64", std::numeric_limits<std::int64_t>::min()},
        MemberCase{"UnsignedPastInt64", std::numeric_limits<std::uint64_t>::max()},
        MemberCase{"UnsignedWithinInt64", std::uint64_t{42}},
        MemberCase{"WholeDouble", 2.0}, MemberCase{"NegativeZero", -0.0}, MemberCase{"Tenth", 0.1},
        MemberCase{"Third", 1.0 / 3.0}, MemberCase{"LargeExponent", -1e21}, MemberCase{"SmallExponent", 1e-7},
        MemberCase{"Subnormal", 5e-324}, MemberCase{"LargestDouble", 1.7976931348623157e308},
        MemberCase{"Hundred", 100.0}, MemberCase{"NaN", std::numeric_limits<double>::quiet_NaN()},
        MemberCase{"Infinity", Infinity}, MemberCase{"MinusInfinity", -Infinity}, MemberCase{"True", true},
        MemberCase{"False", false}),
    [](const testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

// Short texts of bytes around the edges of UTF-8's ranges, so broken sequences of every shape
// meet the writer, each checked against Serialize.
TEST(Record, AnyBytesAreWrittenAsSerializeWritesThem) {
  const unsigned char edges[] = {0x00, 0x1F, 0x22, 0x41, 0x5C, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1,
                                 0xF3, 0xF4, 0xF5, 0xFF};
  // The fixed seed lets a failure be repeated, though the texts may differ between standard
  // libraries, as the output of the distributions is not laid down by the standard.
  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(edges) - 1), length(1, 8);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += static_cast<char>(edges[pick(random)]);
    // The name stays empty because no test is named after this case; the text is used as both key
    // and value.
    const MemberCase c{"", text};
    ASSERT_EQ(ThroughRecord(text, c), ThroughValue(text, c)) << testing::PrintToString(text);
  }
}

// Keys spelt out in the code are looked at when compiled: plain ones are copied as they are, the
// others escaped, and a key too long to go in with its value in one piece still goes in whole.
TEST(Record, KeysSpeltInTheCodeAreWrittenAsSerializeWritesThem) {
  // Set takes the key through this pointer, while the Add call below repeats the literal itself,
  // since the handling of literal keys is what is tested here.
  constexpr const char* Long = "a_key_longer_than_any_event_has_ever_used_so_that_it_cannot_go_in_with_its_value_in_one_piece";
  Record record;
  record.Add("plain", 1).Add("say \"hi\"\n", "x").Add("caf\xC3\xA9", true).Add(
      "a_key_longer_than_any_event_has_ever_used_so_that_it_cannot_go_in_with_its_value_in_one_piece", 2);
  // Members are set in the same order as they were added above, because the comparison is of text
  // and a different order would fail.
  Value expected = Value::MakeObject();
  expected.Set("plain", 1);
  expected.Set("say \"hi\"\n", "x");
  expected.Set("caf\xC3\xA9", true);
  expected.Set(Long, 2);
  EXPECT_EQ(record.Text(), Serialize(expected));
}

TEST(Record, MembersNestedAppendedAndOpenedInPlaceKeepTheirOrder) {
  Record properties;
  properties.Add("score", 12).Add("mode", "normal").Add("ratio", 0.5);
  Record extra;
  extra.Add("done", true);
  Record line;
  // Add with a Record nests it under a key, while Append puts its members at the current level, so
  // "done" lands beside "insert_id". Appending an empty Record must add nothing, not even a comma.
  line.Add("insert_id", "1-1").Add("event_properties", properties).Add("empty", Record()).Append(extra).Append(Record());
  // Open starts a nested object that the following calls write into, until Close returns to the
  // level outside. So "none" and "last" are neighbours of "in_place", not members of it, and
  // "none" closes as an empty object.
  line.Open("in_place").Add("first", 1).Append(extra).Close().Open("none").Close().Add("last", 2);

  Value props = Value::MakeObject();
  props.Set("score", 12);
  props.Set("mode", "normal");
  props.Set("ratio", 0.5);
  Value expected = Value::MakeObject();
  expected.Set("insert_id", "1-1");
  expected.Set("event_properties", props);
  expected.Set("empty", Value::MakeObject());
  expected.Set("done", true);
  Value inPlace = Value::MakeObject();
  inPlace.Set("first", 1);
  // The same extra Record was appended twice, once outside and once in here, so appending must
  // leave its source unchanged.
  inPlace.Set("done", true);
  expected.Set("in_place", inPlace);
  expected.Set("none", Value::MakeObject());
  expected.Set("last", 2);
  EXPECT_EQ(line.Text(), Serialize(expected));
  EXPECT_EQ(Record().Text(), "{}");
}

}  // namespace
