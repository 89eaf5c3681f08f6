/*
 * Tests the JSON form of a replay and the hash that identifies game data. A sample replay is
 * written and read back; then one spot of its text is replaced for each kind of damage, and the
 * reader must answer with a message naming the field. Read returns either a replay or a problem
 * text, so each test first checks which of the two it holds. DataHash is checked for depending on
 * both the bytes and the borders between files.
 */
#include "replay/replay_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "replay/data_hash.h"

namespace {

// Values are chosen to expose narrow number types: the seed is above 2^53, and the tap at
// 4'000'000'000 and the data hash do not fit a signed 32-bit integer. The first tap at step 0
// checks that the lowest step is allowed.
Replay Sample() {
  return {.roadSeed = 18'446'744'073'709'551'557ull,  // beyond what a double holds exactly
          .dailyDate = "2026-12-24",
          .character = 3,
          .dataHash = 0xfedcba98u,
          .taps = {0, 17, 140, 4'000'000'000u},
          .revives = {90},
          .score = 143,
          .frames = 5210};
}

// All eight fields are compared; one missing here could be dropped by Write or Read without
// failing the test.
bool operator==(const Replay& a, const Replay& b) {
  return a.roadSeed == b.roadSeed && a.dailyDate == b.dailyDate && a.character == b.character &&
         a.dataHash == b.dataHash && a.taps == b.taps && a.revives == b.revives && a.score == b.score &&
         a.frames == b.frames;
}

TEST(ReplayTextTest, ReadsBackWhatItWroteToTheLastBitOfTheSeed) {
  const std::variant<Replay, std::string> read = ReplayText::Read(ReplayText::Write(Sample()));
  // The text after << is evaluated only on failure, when the variant does hold the problem; on
  // success std::get of a string would throw.
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  EXPECT_TRUE(std::get<Replay>(read) == Sample());
}

struct Damage {
  std::string name;
  std::string from, to;  // the sample's text with this replaced
  std::string problem;
};

class ReplayTextDamageTest : public testing::TestWithParam<Damage> {};

// Each names the field and what is wrong with it, for the one line the player or a tool sees.
TEST_P(ReplayTextDamageTest, IsRefusedNamingTheField) {
  std::string text = ReplayText::Write(Sample());
  const std::size_t at = text.find(GetParam().from);
  // Without this a change in how Write lays out the text, such as a space after a colon, would
  // leave nothing to replace and the case would no longer test its damage.
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, GetParam().from.size(), GetParam().to);
  const std::variant<Replay, std::string> read = ReplayText::Read(text);
  ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
  EXPECT_EQ(std::get<std::string>(read), GetParam().problem);
}

// Each replacement leaves valid JSON, so it is the field check that answers: the missing score,
// for instance, takes its comma along. The number cases sit just past their limits, 2^64 for the
// seed and 2^32 for the hash, and the step 12 follows 17.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplayTextDamageTest,
    testing::Values(
        Damage{"OtherVersion", "\"version\":1", "\"version\":2", "version: 2 is not 1, the version this game reads"},
        Damage{"MissingField", "\"score\":143,", "", "score: missing"},
        Damage{"UnknownField", "\"score\":", "\"speed\":1,\"score\":", "speed: not a field of a replay"},
        Damage{"SeedAsNumber", "\"18446744073709551557\"", "18446744073709551557",
               "roadSeed: expected a 64-bit number written as decimal digits in a text"},
        Damage{"SeedTooLarge", "\"18446744073709551557\"", "\"18446744073709551616\"",
               "roadSeed: expected a 64-bit number written as decimal digits in a text"},
        Damage{"StepsGoingBack", "[0,17,140,", "[0,17,12,", "taps[2]: 12 is not after the step before it"},
        Damage{"NegativeStep", "[90]", "[-1]", "revives[0]: expected an integer from 0 to 4294967295"},
        Damage{"NoDate", "\"2026-12-24\"", "\"yesterday\"", "dailyDate: expected a date YYYY-MM-DD or an empty text"},
        Damage{"HashTooLarge", "\"dataHash\":4275878552", "\"dataHash\":4294967296",
               "dataHash: expected an integer from 0 to 4294967295"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(ReplayTextTest, NotJsonIsRefusedSayingSo) {
  const std::variant<Replay, std::string> read = ReplayText::Read("{\"version\": 1,");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  // Only the start is compared, so the detail after it can change without breaking the test.
  EXPECT_TRUE(std::get<std::string>(read).starts_with("not valid JSON: ")) << std::get<std::string>(read);
}

// A byte moved from one file to the next is other data, as is a byte changed.
TEST(DataHashTest, TellsFilesApartByTheirBytesAndWhereEachEnds) {
  // Each call starts a new DataHash, so no state carries over between the comparisons.
  const auto hash = [](std::string_view a, std::string_view b) {
    DataHash data;
    data.AddFile("road.json", a);
    data.AddFile("scoring.json", b);
    return data.Value();
  };
  EXPECT_EQ(hash("{\"a\":1}", "{}"), hash("{\"a\":1}", "{}"));
  EXPECT_NE(hash("{\"a\":1}", "{}"), hash("{\"a\":2}", "{}"));
  // Joined together both pairs give the same bytes, {"a":1}{}, so only the place where the first
  // file ends can tell them apart.
  EXPECT_NE(hash("{\"a\":1}", "{}"), hash("{\"a\":1", "}{}"));
  EXPECT_EQ(DataHash().Value(), 2166136261u) << "FNV-1a's offset basis: the same number in every build";
}

}  // namespace
