/*
 * Tests the short text form of a replay, in which a body of bytes is followed by a CRC-32 and
 * written in URL-safe Base64. Replays are encoded and decoded again, values that cannot be
 * represented must be refused on writing, and damaged codes must be refused on reading with an
 * exact message. Damage comes in two kinds: edits of a finished code, which the checksum or an
 * earlier check stops, and hand-built bodies that Sealed gives a valid checksum so that the field
 * checks behind it are reached. The last tests feed in systematic and random edits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "replay/base64_url.h"
#include "replay/crc32.h"
#include "replay/replay_code.h"

namespace {

constexpr std::uint32_t MaxStep = std::numeric_limits<std::uint32_t>::max();

// Compares field by field, so a field left out here could be lost in the round trip unnoticed.
// Tests use it inside EXPECT_TRUE because gtest's own templates would not find an operator in this
// unnamed namespace.
bool operator==(const Replay& a, const Replay& b) {
  return a.roadSeed == b.roadSeed && a.dailyDate == b.dailyDate && a.character == b.character &&
         a.dataHash == b.dataHash && a.taps == b.taps && a.revives == b.revives && a.score == b.score &&
         a.frames == b.frames;
}

// A run of `count` taps about half a second apart at 60 steps a second, as the bot plays them.
std::vector<std::uint32_t> TapsEvery(std::uint32_t first, std::uint32_t gap, int count) {
  std::vector<std::uint32_t> taps;
  // The remainder makes the gaps uneven: with a gap of 31 most are 32, and every seventh is 31 - 6
  // = 25. A gap below 6 would put taps out of order, which Encode refuses.
  for (int i = 0; i < count; ++i) taps.push_back(first + gap * static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(i % 7));
  return taps;
}

// The last tap falls at 90 + 31 * 99 + 1 = 3160, before the 3300 frames end.
Replay Typical() {
  return {.roadSeed = 0x9E3779B97F4A7C15ull, .character = 3, .dataHash = 0xC0FFEE42u, .taps = TapsEvery(90, 31, 100),
          .revives = {1500}, .score = 143, .frames = 3300};
}

std::string CodeOf(const Replay& replay) {
  std::optional<std::string> code = ReplayCode::Encode(replay);
  // EXPECT and not ASSERT, since ASSERT can return only from a function without a result. A failed
  // encoding is reported and yields an empty text.
  EXPECT_TRUE(code) << "the replay can be written";
  return code.value_or("");
}

// A code around a body of our own making, with a checksum that holds: what a forged or buggy code
// looks like to the reader once it is past the checksum.
std::string Sealed(std::vector<std::uint8_t> body) {
  // The checksum is taken before its own bytes are appended, and those go in lowest byte first:
  // 0x11223344 becomes 44 33 22 11.
  const std::uint32_t crc = Crc32(body);
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  return Base64Url::Encode(body);
}

// Format 1, seed and hash of zeros, no date, character 0, score 0, frames 0, then `rest`.
std::vector<std::uint8_t> Header(std::vector<std::uint8_t> rest) {
  // Seventeen bytes: 1 for the format, 8 for the seed, 4 for the hash and one each for date,
  // character, score and frames. The first byte of `rest` is therefore the count of taps.
  std::vector<std::uint8_t> body{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  body.insert(body.end(), rest.begin(), rest.end());
  return body;
}

struct RoundTripCase {
  const char* name;
  Replay replay;
};
// Lets gtest print the case by name instead of dumping the bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class ReplayCodeRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ReplayCodeRoundTrip, GivesBackTheSameReplayFromAUrlSafeText) {
  const Replay& replay = GetParam().replay;
  const std::string code = CodeOf(replay);
  EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << code;
  const ReplayCode::Decoded decoded = ReplayCode::Decode(code);
  // The replay is dereferenced next, so a refused code has to end the test here, showing the
  // reader's reason.
  ASSERT_TRUE(decoded.replay) << decoded.error;
  EXPECT_TRUE(*decoded.replay == replay);
}

// Covers the extremes of each field: gaps of 0 and of a million steps, a single gap across the
// whole 32-bit range, the first and last dates, and the largest seed, hash, score and character.
// The names become part of the test names, so they must be unique and made of letters and digits.
const RoundTripCase RoundTrips[] = {
    {"NoTaps", {}},
    {"ATypicalRun", Typical()},
    {"ManyTapsWithLongAndEqualGaps",
     {.roadSeed = 7, .taps = [] {
        std::vector<std::uint32_t> taps = TapsEvery(0, 20, 3000);
        taps.push_back(taps.back());  // two taps in one step
        taps.push_back(taps.back() + 1'000'000);
        return taps;
      }(), .score = 2999, .frames = 1'100'000}},
    {"Revives", {.roadSeed = 1, .taps = {60, 120, 1800}, .revives = {1000, 1700}, .score = 2, .frames = 2000}},
    {"ADailyRun", [] { Replay daily = Typical(); daily.dailyDate = "2026-12-24"; return daily; }()},
    {"TheCalendarsEdges",
     {.dailyDate = "2000-01-01", .taps = {1}, .frames = 2}},
    {"ALeapDay", {.dailyDate = "2028-02-29"}},
    {"TheLastDay", {.dailyDate = "9999-12-31"}},
    {"TheLargestValues",
     {.roadSeed = std::numeric_limits<std::uint64_t>::max(), .character = std::numeric_limits<std::int32_t>::max(),
      .dataHash = std::numeric_limits<std::uint32_t>::max(), .taps = {0, MaxStep}, .revives = {MaxStep},
      .score = std::numeric_limits<std::int32_t>::max(), .frames = MaxStep}},
};
INSTANTIATE_TEST_SUITE_P(Replays, ReplayCodeRoundTrip, ::testing::ValuesIn(RoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Short enough for a message: a typical run of a hundred taps, a daily one, one with no taps.
TEST(ReplayCode, IsShort) {
  EXPECT_LT(CodeOf(Typical()).size(), 200u);
  Replay daily = Typical();
  daily.dailyDate = "2026-12-24";
  // One more byte is eight bits, and a character holds six, so the code grows by one or two
  // characters.
  EXPECT_LE(CodeOf(daily).size(), CodeOf(Typical()).size() + 2) << "a date adds a byte";
  // The 17 header bytes, two empty counts and 4 checksum bytes make 23 bytes, or 184 bits; at six
  // bits a character that needs 31.
  EXPECT_EQ(CodeOf({}).size(), 31u);
}

TEST(ReplayCode, RefusesToWriteAReplayItCouldNotReadBack) {
  // Covers days and months that do not exist, a year before 2000 and wrong shapes. The last one
  // has the right length and two dashes, so checking the length alone would let it through.
  const std::vector<std::string> notDates = {"2026-02-29", "2026-13-01", "2026-00-10", "1999-12-31",
                                             "26-12-24",   "2026-12-24x", "2026/12/24", "2026-1-024"};
  for (const std::string& date : notDates) {
    Replay replay = Typical();
    replay.dailyDate = date;
    EXPECT_FALSE(ReplayCode::Encode(replay)) << date;
  }
  Replay backwards = Typical();
  // Turns 186, 218 into 218, 186. Equal neighbours are allowed, as the round trip with two taps in
  // one step shows; only a step back is refused.
  std::swap(backwards.taps[3], backwards.taps[4]);
  EXPECT_FALSE(ReplayCode::Encode(backwards)) << "taps out of order";
  Replay negative = Typical();
  negative.score = -1;
  EXPECT_FALSE(ReplayCode::Encode(negative));
  // Starts again from a valid replay, so that the character is the one thing wrong.
  negative = Typical();
  negative.character = -1;
  EXPECT_FALSE(ReplayCode::Encode(negative));
}

struct DamageCase {
  const char* name;
  std::string code;
  std::string error;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedReplayCode : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedReplayCode, IsRefusedWithOneLineSayingWhatIsWrong) {
  const ReplayCode::Decoded decoded = ReplayCode::Decode(GetParam().code);
  EXPECT_FALSE(decoded.replay);
  EXPECT_EQ(decoded.error, GetParam().error);
}

std::string EditedAt(std::string code, std::size_t at) {
  // The result always differs from the input: an 'A' becomes 'B' and anything else becomes 'A'.
  code[at] = code[at] == 'A' ? 'B' : 'A';
  return code;
}

// The messages also fix the order of the checks: "AB+D" is too short as well, yet its bad
// character is named. Positions count from 1. Numbers in a sealed body hold seven bits a byte, low
// bits first, with the top bit meaning that more follow, so FF FF FF FF 0F is 4294967295. As a
// first tap it leaves no room for a further gap of 1, and as a score it exceeds a signed 32-bit
// integer. The empty replay's last character has two spare bits, which "B" sets.
const DamageCase Damages[] = {
    {"Empty", "", "Replay code is empty"},
    {"TooLong", std::string(ReplayCode::MaxLength + 1, 'A'), "Replay code is too long (32769 characters; a code has at most 32768)"},
    {"APlusOfStandardBase64", "AB+D", "Replay code is damaged (character 3 is '+', which no code has)"},
    {"Padding", CodeOf({}) + "=", "Replay code is damaged (character 32 is '=', which no code has)"},
    {"ASpace", "AB D", "Replay code is damaged (character 3 is byte 32, which no code has)"},
    {"NotAscii", "AB\xC3\xA9", "Replay code is damaged (character 3 is byte 195, which no code has)"},
    {"ImpossibleLength", "ABCDE", "Replay code is damaged (no code is 5 characters long)"},
    {"TooShort", "AAAA", "Replay code is damaged (it is too short to be a code)"},
    {"OneEditedCharacter", EditedAt(CodeOf(Typical()), 20), "Replay code is damaged (checksum does not match)"},
    {"CutShort", CodeOf(Typical()).substr(0, 120), "Replay code is damaged (checksum does not match)"},
    {"SpareBitsSet", CodeOf({}).substr(0, 30) + "B", "Replay code is damaged (its last character cannot be right)"},
    {"AnotherFormat", Sealed({2, 0, 0}), "Replay code is from a newer game (format 2)"},
    {"EndsInTheHeader", Sealed({1, 0, 0, 0}), "Replay code is damaged (it ends before its road seed)"},
    {"EndsInItsTaps", Sealed(Header({1, 0x80})), "Replay code is damaged (it ends before its taps)"},
    {"AbsurdCount", Sealed(Header({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3})),
     "Replay code is damaged (it counts 4294967295 taps but holds fewer)"},
    {"ANumberOfSixBytes", Sealed(Header({1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0})),
     "Replay code is damaged (its taps cannot be right (out of range))"},
    {"StepsPastTheirRange", Sealed(Header({2, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0})),
     "Replay code is damaged (its taps cannot be right (out of range))"},
    {"ANegativeScore", Sealed({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0}),
     "Replay code is damaged (its score cannot be right (out of range))"},
    {"ADatePastTheCalendar", Sealed({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 0}),
     "Replay code is damaged (its date cannot be right (out of range))"},
    {"BytesLeftOver", Sealed(Header({0, 0, 7})), "Replay code is damaged (it has bytes left over after its revives)"},
};
INSTANTIATE_TEST_SUITE_P(Codes, DamagedReplayCode, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

// The checksum sees every edit of one character, wherever it is and whatever it becomes.
TEST(ReplayCode, RefusesEveryCodeWithOneCharacterChanged) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const std::string code = CodeOf(Typical());
  // A character carries six bits, so one edit disturbs at most six neighbouring bits, and a CRC-32
  // detects every burst of up to 32.
  for (std::size_t at = 0; at < code.size(); ++at)
    for (char c : alphabet) {
      if (c == code[at]) continue;
      std::string edited = code;
      edited[at] = c;
      ASSERT_FALSE(ReplayCode::Decode(edited).replay) << "character " << at << " made '" << c << "'";
    }
}

// Whatever comes in, the reader says yes with a replay or no with a reason, and reads nothing
// past the end (the sanitizer build watches): random text, random bodies behind a checksum that
// holds, and a real code cut, stretched and scrambled.
TEST(ReplayCode, SurvivesRandomTextAndMutations) {
  // The fixed seed repeats the same inputs on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(20261224);
  // Gives a number from 0 to n - 1. n must be at least 1, because 0 - 1 would wrap around to the
  // largest size.
  auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  auto randomBytes = [&](std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(below(256));
    return bytes;
  };
  auto check = [](const std::string& text) {
    const ReplayCode::Decoded decoded = ReplayCode::Decode(text);
    // The two flags must differ: a replay without an error, or an error without a replay. Both or
    // neither fails.
    ASSERT_NE(decoded.replay.has_value(), !decoded.error.empty()) << text;
    if (decoded.replay) {
      EXPECT_TRUE(ReplayCode::Encode(*decoded.replay)) << "what was read can be written: " << text;
    }
  };
  for (int i = 0; i < 1000; ++i) {
    const std::vector<std::uint8_t> bytes = randomBytes(below(64));
    check(std::string(bytes.begin(), bytes.end()));
    check(Base64Url::Encode(bytes));
    std::vector<std::uint8_t> body = randomBytes(below(48));
    // Sets the format byte to the one the reader accepts; otherwise nearly every random body would
    // be turned away before its fields are read.
    if (!body.empty()) body[0] = 1;
    check(Sealed(body));
  }
  const std::string code = CodeOf(Typical());
  for (int i = 0; i < 2000; ++i) {
    std::string mutated = code;
    for (std::size_t edits = 1 + below(4); edits > 0; --edits) {
      const std::size_t at = below(mutated.size());
      switch (below(3)) {
        case 0: mutated[at] = static_cast<char>(below(256)); break;
        case 1: mutated.erase(at, 1 + below(8)); break;
        default: mutated.insert(at, 1, static_cast<char>(below(256))); break;
      }
      // The next edit would call below(0) on an empty text. This break leaves the loop over the
      // edits, unlike those inside the switch.
      if (mutated.empty()) break;
    }
    check(mutated);
    // Edits can cancel out or write the byte that was already there, and the unchanged code is of
    // course readable, so only a text that differs must be refused.
    EXPECT_FALSE(mutated != code && ReplayCode::Decode(mutated).replay) << "a mutated code was read: " << mutated;
  }
}

}  // namespace
