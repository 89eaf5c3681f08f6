#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace {

using Engine::Json::Parse;
using Engine::Json::ParseLimits;
using Engine::Json::Serialize;
using Engine::Json::SerializeIndented;

// Whatever the parser accepts must survive being written and read again; whatever it rejects
// must come with a reason and an offset inside the input.
void CheckParse(const std::string& input, const ParseLimits& limits) {
  const auto parsed = Parse(input, limits);
  if (!parsed.ok) {
    ASSERT_FALSE(parsed.error.reason.empty()) << testing::PrintToString(input);
    ASSERT_LE(parsed.error.offset, input.size()) << testing::PrintToString(input);
    return;
  }
  for (const std::string& written : {Serialize(parsed.value), SerializeIndented(parsed.value)}) {
    const auto again = Parse(written, {.maxBytes = written.size(), .maxDepth = limits.maxDepth});
    ASSERT_TRUE(again.ok) << testing::PrintToString(input) << " -> " << written << ": " << again.error.Message();
    ASSERT_EQ(again.value, parsed.value) << testing::PrintToString(input);
  }
}

TEST(JsonFuzz, RandomAndMutatedBytesNeverBreakTheParser) {
  const std::vector<std::string> seeds = {
      "{\"music\": 1, \"sound\": 0, \"name\": \"caf\xC3\xA9\", \"list\": [1, 2.5, -3e-2, true, null]}",
      "[[[[{\"a\":[]}]]], \"\\u00e9\\ud83d\\ude00\\n\", 12345678901234567890, {}]",
      "{\"a\":{\"b\":{\"c\":{\"d\":[false,\"\\\"\\\\\\/\"]}}}}",
      "\"\"", "0", "-0.5E+7",
  };
  const std::string alphabet = "{}[]\",:\\u0123456789eE+-.tfn \n\x80\xC3\xF0\xED";
  const ParseLimits limits{.maxBytes = 4096, .maxDepth = 8};
  std::mt19937 random(7);  // raw engine output is the same on every standard library
  const auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };

  for (int round = 0; round < 4000; ++round) {
    std::string input;
    if (round % 5 == 0) {
      input.resize(below(64));
      for (char& c : input) c = static_cast<char>(random() & 0xFF);
    } else {
      input = seeds[below(seeds.size())];
      const std::size_t mutations = 1 + below(4);
      for (std::size_t m = 0; m < mutations; ++m) {
        const std::size_t at = below(input.size() + 1);
        switch (random() % 5) {
          case 0: if (at < input.size()) input[at] = static_cast<char>(random() & 0xFF); break;
          case 1: input.insert(at, 1, alphabet[below(alphabet.size())]); break;
          case 2: if (at < input.size()) input.erase(at, 1 + below(3)); break;
          case 3: input.resize(at); break;
          case 4: input.insert(at, input.substr(below(input.size()), below(8))); break;
        }
      }
    }
    CheckParse(input, limits);
    if (HasFatalFailure()) return;
  }
}

TEST(JsonFuzz, HostileShapesAreFastAndBounded) {
  const auto started = std::chrono::steady_clock::now();
  // Nesting is refused at once however much input follows.
  const std::size_t megabyte = 1024 * 1024;
  std::vector<std::string> inputs = {std::string(megabyte, '['), std::string(megabyte, '{')};
  std::string objects;
  while (objects.size() < megabyte - 8) objects += "{\"a\":";
  inputs.push_back(objects);
  // Many keys: duplicates must be found without comparing every pair. (Wide documents are
  // kept to a quarter of the limit so that the debug build stays quick.)
  const std::size_t size = megabyte / 4;
  std::string keys = "{";
  for (int i = 0; keys.size() < size - 32; ++i) keys += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  keys += "\"k0\":-1}";
  inputs.push_back(keys);
  std::string zeros = "[";
  while (zeros.size() < size - 4) zeros += "0,";
  zeros += "0]";
  inputs.push_back(zeros);

  for (const std::string& input : inputs) CheckParse(input, {});
  const auto parsed = Parse(keys);
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.value.AsObject()->front().value, -1);
  EXPECT_EQ(Parse(std::string(1024 * 1024 + 1, ' ')).error.Message(), "input larger than 1048576 bytes at byte 1048576");
  // Generous: a quadratic duplicate check would take minutes here, not seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
