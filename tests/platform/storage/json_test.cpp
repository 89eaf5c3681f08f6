/*
 * Sends JSON text through Parse and the resulting Value through Serialize or SerializeIndented,
 * then compares the output byte for byte with a literal. Bad input is judged by its message,
 * offset included, so a changed wording or error position fails here too. Two rules run through
 * the tests: a number keeps its kind, integer or double, across a round trip, and object members
 * keep their positions. One test also calls the number conversions in Detail directly, to compare
 * the standard and fallback ones value by value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/storage/json.h"
#include "platform/storage/json_number.h"

namespace {

using Engine::Json::Parse;
using Engine::Json::ParseLimits;
using Engine::Json::Serialize;
using Engine::Json::SerializeIndented;
using Engine::Json::Value;

std::string Compact(std::string_view text) {
  const auto parsed = Parse(text);
  EXPECT_TRUE(parsed.ok) << text << ": " << parsed.error.Message();
  return Serialize(parsed.value);
}

// The returned text carries the byte offset as well as the reason, so callers check where the
// reader stopped. A parse that succeeds is recorded as a failure here.
std::string ErrorOf(std::string_view text, const ParseLimits& limits = {}) {
  const auto parsed = Parse(text, limits);
  EXPECT_FALSE(parsed.ok) << text;
  return parsed.error.Message();
}

TEST(Json, CompactDocumentsRoundTripUnchanged) {
  const char* documents[] = {
      "null", "true", "false", "0", "-1", "9223372036854775807", "-9223372036854775808",
      "9007199254740993",  // not representable as a double: must stay an exact integer
      "1.5", "-0.25", "0.1", "3.0", "1e+100", "5e-324", "1.7976931348623157e+308",
      "0.30000000000000004", "\"\"", "\"plain\"", "\"quote \\\" backslash \\\\ tab \\u0009 nul \\u0000\"",
      "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "[]", "{}", "[[],{},[[]]]",
      "{\"z\":1,\"a\":2,\"m\":{\"y\":[1,2.5,\"x\",null,true]}}", "{\"\":0}",
  };
  for (const char* document : documents) EXPECT_EQ(Compact(document), document);
}

TEST(Json, ParsingNormalisesToOneSpelling) {
  // Too small and too large differ: 1e-400 underflows to 0.0 here, while 1e400 is an error in the
  // malformed cases below. An integer just past the 64-bit range is accepted, but as a double,
  // hence its ".0".
  struct Case {
    const char* input;
    const char* compact;
  } cases[] = {
      {" \t\r\n[ 1 , 2 ]\n", "[1,2]"},
      {"\xEF\xBB\xBF{}", "{}"},  // byte order mark from an editor
      {"\"\\u00e9\\u20AC\"", "\"\xC3\xA9\xE2\x82\xAC\""},
      {"\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
      {"\"\\/\\b\\f\\n\\r\\t\"", "\"/\\u0008\\u000c\\u000a\\u000d\\u0009\""},
      {"1E2", "100.0"},
      {"-0", "0"},
      {"1.0e0", "1.0"},
      {"9223372036854775808", "9223372036854775808.0"},
      {"-9223372036854775809", "-9223372036854775808.0"},
      {"1e-400", "0.0"},
      // Last value wins, first position stays.
      {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Compact(c.input), c.compact) << c.input;
}

TEST(Json, IntegerLiteralsStayExactIntegersAndOthersAreDoubles) {
  // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so equality
  // shows that the digits were read as an integer.
  EXPECT_EQ(Parse("9007199254740993").value.AsInteger(), 9007199254740993);
  EXPECT_EQ(Parse("-9223372036854775808").value.AsInteger(), std::numeric_limits<std::int64_t>::min());
  // Spelling decides the kind, not value: 1.0 and 1e2 are whole but have a fraction or an
  // exponent. 9223372036854775808 has neither, but exceeds the largest signed 64-bit integer by
  // one.
  for (const char* notInteger : {"1.0", "1e2", "9223372036854775808", "0.5"}) {
    const Value value = Parse(notInteger).value;
    EXPECT_TRUE(value.IsNumber()) << notInteger;
    EXPECT_FALSE(value.AsInteger()) << notInteger;
  }
  EXPECT_EQ(Parse("1e2").value.AsDouble(), 100.0);
}

TEST(Json, MalformedDocumentsAreRejectedWithReasonAndOffset) {
  // Offsets count bytes from 0. A bad escape is reported at its backslash and bad UTF-8 at the
  // first byte of the sequence, but input that just stops is reported at its length: a quote, E2
  // and 82 give byte 3. A leading byte order mark is counted too.
  struct Case {
    // A std::string built with a length can carry the NUL case; from a plain literal it would be
    // cut at the NUL and fail as unexpected end of input instead.
    std::string input;
    const char* message;
  } cases[] = {
      {"", "unexpected end of input at byte 0"},
      {"   ", "unexpected end of input at byte 3"},
      {"{\"a\": 1, \"b\"", "unexpected end of input at byte 12"},
      {"{\"a\" 1}", "expected ':' at byte 5"},
      {"{1:2}", "expected a string key at byte 1"},
      {"{\"a\":1,}", "expected a string key at byte 7"},
      {"{\"a\":1 \"b\":2}", "expected ',' or '}' at byte 7"},
      {"[1,]", "unexpected character ']' at byte 3"},
      {"[1 2]", "expected ',' or ']' at byte 3"},
      {"[1", "unexpected end of input at byte 2"},
      {"1 2", "unexpected data after the value at byte 2"},
      {"{} x", "unexpected data after the value at byte 3"},
      {"01", "leading zero in number at byte 0"},
      {"-01", "leading zero in number at byte 1"},
      {"1.", "unexpected end of input at byte 2"},
      {"1.e5", "unexpected character 'e' at byte 2"},
      {"1e", "unexpected end of input at byte 2"},
      {"-", "unexpected end of input at byte 1"},
      {"-x", "unexpected character 'x' at byte 1"},
      {".5", "unexpected character '.' at byte 0"},
      {"+1", "unexpected character '+' at byte 0"},
      {"[1e400]", "number out of range at byte 1"},
      {"NaN", "unexpected character 'N' at byte 0"},
      {"-Infinity", "unexpected character 'I' at byte 1"},
      {"tru", "unexpected end of input at byte 3"},
      {"trUe", "unexpected character 'U' at byte 2"},
      {"nul", "unexpected end of input at byte 3"},
      {"'a'", "unexpected character ''' at byte 0"},
      {"// note\n{}", "unexpected character '/' at byte 0"},
      {"\"abc", "unexpected end of input at byte 4"},
      {"\"a\x01\"", "control character in string at byte 2"},
      {std::string("\"a\0\"", 4), "control character in string at byte 2"},
      {"\"a\nb\"", "control character in string at byte 2"},
      {"\"\\x\"", "invalid escape in string at byte 1"},
      {"\"\\", "unexpected end of input at byte 2"},
      {"\"\\u12g4\"", "invalid \\u escape at byte 1"},
      {"\"\\u12", "unexpected end of input at byte 5"},
      {"\"\\ud800\"", "unpaired surrogate in \\u escape at byte 1"},
      {"\"\\udc00\"", "unpaired surrogate in \\u escape at byte 1"},
      {"\"\\ud800\\u0041\"", "unpaired surrogate in \\u escape at byte 1"},
      {"\"\\ud800", "unexpected end of input at byte 7"},
      {"\"\xFF\"", "invalid UTF-8 in string at byte 1"},
      {"\"\xC0\xAF\"", "invalid UTF-8 in string at byte 1"},      // overlong '/'
      {"\"\xED\xA0\x80\"", "invalid UTF-8 in string at byte 1"},  // surrogate written as UTF-8
      {"\"\xF4\x90\x80\x80\"", "invalid UTF-8 in string at byte 1"},  // above U+10FFFF
      {"\"\xE2\x82", "unexpected end of input at byte 3"},  // cut inside a character
      {"\xFF", "unexpected byte 0xff at byte 0"},
      {"\xEF\xBB\xBF", "unexpected end of input at byte 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.input), c.message) << c.input;
}

TEST(Json, LimitsBoundDepthAndSize) {
  // Closers match openers, so depth is the one thing wrong with the text. Of 65 levels the last
  // '[' is the first over the limit, and it sits at byte 64.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Parse(nested(64)).ok);
  EXPECT_EQ(ErrorOf(nested(65)), "nesting deeper than 64 levels at byte 64");
  // Objects and arrays count towards the same depth: the outer object is level 1, the one under
  // "a" level 2, and the array at byte 10 would be level 3.
  EXPECT_EQ(ErrorOf("{\"a\":{\"b\":[1]}}", {.maxDepth = 2}), "nesting deeper than 2 levels at byte 10");

  // The byte limit is inclusive and covers the whole input: a sixth byte is refused even though it
  // is a space after a finished value.
  EXPECT_TRUE(Parse("[1,2]", {.maxBytes = 5}).ok);
  EXPECT_EQ(ErrorOf("[1,2] ", {.maxBytes = 5}), "input larger than 5 bytes at byte 5");
}

TEST(Json, IndentedFormKeepsOrderOneMemberPerLine) {
  const Value document = Parse(
      "{\"quest\":\"Run\",\"progress\":[1,2],\"done\":[],\"extra\":{},\"nested\":{\"a\":{\"b\":0.5}}}").value;
  EXPECT_EQ(SerializeIndented(document),
            "{\n"
            "    \"quest\": \"Run\",\n"
            "    \"progress\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"done\": [],\n"
            "    \"extra\": {},\n"
            "    \"nested\": {\n"
            "        \"a\": {\n"
            "            \"b\": 0.5\n"
            "        }\n"
            "    }\n"
            "}");
  EXPECT_EQ(SerializeIndented(Parse("{\"a\":[true]}").value, 2), "{\n  \"a\": [\n    true\n  ]\n}");
  EXPECT_EQ(Parse(SerializeIndented(document)).value, document);
}

TEST(Json, SerializerEscapesWhatJsonRequires) {
  // The length 14 is the byte count of the text and must change with it. The quote, the backslash
  // and bytes below 0x20 are escaped; 0x7f, the two-byte character and the slash go out as they
  // are.
  EXPECT_EQ(Serialize(Value(std::string("q\" b\\ \x01\x1f\n\x7f \xC3\xA9/", 14))),
            "\"q\\\" b\\\\ \\u0001\\u001f\\u000a\x7f \xC3\xA9/\"");
  // Keys go through the same escaping.
  Value object = Value::MakeObject();
  object.Set("a\"b", 1);
  EXPECT_EQ(Serialize(object), "{\"a\\\"b\":1}");
}

// The reader rejects invalid UTF-8 (and a save holding it would be set aside as damaged), so the
// writer replaces each broken sequence with U+FFFD rather than write it as it is.
TEST(Json, WrittenStringsAreAlwaysValidUtf8) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    // A hex escape takes in all hex digits that follow it, so "\xFF" and "b" are separate
    // literals; joined, they would be read as one escape.
    std::string text;
    // A sequence that starts well but is cut short costs one replacement, as E2 82 does. Where the
    // second byte cannot follow the first, the bytes are replaced singly: C0 AF gives two, ED A0
    // 80 three.
    std::string written;
  } cases[] = {
      {"stray byte", "a\xFF" "b", "a" + replacement + "b"},
      {"lone continuation", "\x80", replacement},
      {"cut short at the end", "ab\xE2\x82", "ab" + replacement},
      {"cut short inside", "\xE2\x82" "a", replacement + "a"},
      {"overlong", "\xC0\xAF", replacement + replacement},
      {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
      {"valid stays", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value object = Value::MakeObject();
    object.Set(c.text, c.text);
    for (const std::string& text : {Serialize(object), SerializeIndented(object)}) {
      const auto parsed = Parse(text);
      ASSERT_TRUE(parsed.ok) << parsed.error.Message();
      ASSERT_EQ(parsed.value.AsObject()->size(), 1u);
      EXPECT_EQ(parsed.value.AsObject()->front().key, c.written);
      EXPECT_EQ(*parsed.value.AsObject()->front().value.AsString(), c.written);
    }
  }
}

TEST(Json, NumbersBuiltInCodeSerializeAsValidJson) {
  EXPECT_EQ(Serialize(Value(std::numeric_limits<double>::quiet_NaN())), "null");
  EXPECT_EQ(Serialize(Value(-std::numeric_limits<double>::infinity())), "null");
  // The largest unsigned value does not fit a signed 64-bit integer, so it is written as a double,
  // rounded up by one to 2^64. 42 fits and stays an integer.
  EXPECT_EQ(Serialize(Value(std::numeric_limits<std::uint64_t>::max())), "18446744073709551616.0");
  EXPECT_EQ(Serialize(Value(std::uint64_t{42})), "42");
  EXPECT_EQ(Serialize(Value(2.0)), "2.0");
  EXPECT_EQ(Serialize(Value(-1e21)), "-1e+21");
}

// Both the standard conversion and the fallback the web build uses must give text that reads
// back to the very same double, and as a double; where the library has the standard conversion,
// the fallback must spell every value as it does, so the two builds write the same files.
TEST(Json, DoublesReadBackExactlyOnEveryPath) {
  std::vector<double> values = {0.0, -0.0, 0.1, 1.0 / 3.0, 2.5, 1e21, 1e-7, 123456789.125, 5e-324,
                                2.2250738585072014e-308, 1.7976931348623157e308, -3.0, 100.0, 1e15,
                                1e16, 1e17, 1200.0, 0.001, 0.0001, 1e-5, 123e20, -4.5e-6};
  std::mt19937_64 bits(20261222);
  while (values.size() < 2000) {
    const std::uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    // NaN and infinity are written as null and cannot be read back as numbers, so such bit
    // patterns are skipped and the loop draws again.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    for (const std::string& text :
         {Engine::Json::Detail::WriteDouble(value), Engine::Json::Detail::WriteDoubleFallback(value)}) {
      const auto parsed = Parse(text);
      ASSERT_TRUE(parsed.ok) << text;
      // Written without a fraction or an exponent, 100.0 would come back as the integer 100.
      ASSERT_FALSE(parsed.value.IsInteger()) << text;
      const double back = *parsed.value.AsDouble();
      // Comparing bytes catches a lost sign on zero, which == would let through.
      ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
      ASSERT_EQ(Engine::Json::Detail::ReadDoubleFallback(text), back) << text;
    }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    ASSERT_EQ(Engine::Json::Detail::WriteDoubleFallback(value), Engine::Json::Detail::WriteDouble(value));
#endif
  }
  EXPECT_EQ(Engine::Json::Detail::WriteDoubleFallback(100.0), "100.0");
  EXPECT_EQ(Engine::Json::Detail::WriteDoubleFallback(1e21), "1e+21");
  EXPECT_EQ(Engine::Json::Detail::WriteDoubleFallback(0.1), "0.1");
  EXPECT_EQ(Engine::Json::Detail::WriteDoubleFallback(1.0 / 3.0), "0.3333333333333333");
}

TEST(Json, ObjectEditsKeepPositions) {
  Value object = Parse("{\"a\":1,\"b\":2,\"c\":3}").value;
  // Setting an existing key replaces its value in place, a new key goes to the end, and erasing
  // closes the gap: a, b, c becomes a, b, c, d and then b, c, d.
  object.Set("b", "two");
  object.Set("d", 4);
  EXPECT_TRUE(object.Erase("a"));
  EXPECT_FALSE(object.Erase("missing"));
  EXPECT_EQ(Serialize(object), "{\"b\":\"two\",\"c\":3,\"d\":4}");
  // Reading the wrong kind answers "not that kind" rather than failing.
  EXPECT_FALSE(object.Find("b")->AsInteger());
  EXPECT_EQ(object.Find("c")->AsString(), nullptr);
  EXPECT_EQ(Value(1).Find("x"), nullptr);
}

}  // namespace
