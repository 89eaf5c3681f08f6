#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Decimal::FormatGeneral;
using Engine::Decimal::ReadDouble;
using Engine::Decimal::ReadFloat;

// Doubles of every kind: the awkward ones by name, then random bit patterns (every exponent,
// subnormals included) and random short decimals, which is what designer data and saves hold.
std::vector<double> Doubles() {
  std::vector<double> values = {0.0, -0.0, 0.1, 0.25, 1.0 / 3.0, 2.5, 0.5, 1.5, 100.0, 1e21, 1e22, 1e23, 1e-7,
                                123456789.125, 5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
                                1.7976931348623157e308, 9007199254740993.0, 0.1 + 0.2, 1e15, 1e16, 1e17,
                                0.001, 0.0001, 1e-5, 123e20, -4.5e-6, 999999.5, 9.9999995, 0.00001234565};
  std::mt19937_64 bits(20261225);
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<double>(bits() % 200000) / 1000.0 - 100.0);
  }
  return values;
}

std::string Printed(const char* format, int precision, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

TEST(Decimal, FormatsAsPrintfDoesAtEveryPrecision) {
  for (const double value : Doubles()) {
    for (const int precision : {0, 1, 2, 6, 9, 15, 17, 20}) {
      ASSERT_EQ(FormatGeneral(value, precision), Printed("%.*g", precision, value)) << precision;
    }
  }
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "nan");
  // Ties go to the even digit, as the exact value is what is rounded: 0.125 is exact, 0.15 is not.
  EXPECT_EQ(FormatGeneral(0.125, 2), "0.12");
  EXPECT_EQ(FormatGeneral(0.375, 2), "0.38");
  EXPECT_EQ(FormatGeneral(0.15, 1), "0.1");
  EXPECT_EQ(FormatGeneral(9.5, 1), "1e+01");
}

TEST(Decimal, ReadsAsTheStandardConversionsDo) {
  for (const double value : Doubles()) {
    for (const int precision : {1, 3, 7, 12, 16, 17, 25}) {
      for (const char* format : {"%.*g", "%.*e", "%.*f"}) {
        const std::string text = Printed(format, precision, value);
        double expected = 0;
        // Rounded to few digits, the largest doubles go out of range (the edges have a test).
        if (std::from_chars(text.data(), text.data() + text.size(), expected).ec != std::errc()) continue;
        const std::optional<double> read = ReadDouble(text);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text;
        float expectedFloat = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expectedFloat);
        if (error == std::errc()) {
          ASSERT_EQ(ReadFloat(text), expectedFloat) << text;
        }
      }
    }
  }
}

TEST(Decimal, ReadsTheEdgesOfTheRangesAndRefusesWhatIsNotANumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.7976931348623158e308", 1.7976931348623157e308},  // rounds down to the largest
      {"1.7976931348623159e308", std::nullopt},           // rounds up beyond it
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"2.4703282292062328e-324", 5e-324},  // just above half the smallest: rounds up to it
      {"2.4703282292062327e-324", 0.0},     // just below: zero
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0.000", 0.0},
      {"00012.50", 12.5},
      {"1e+2", 100.0},
      {"1E2", 100.0},
      {"1e99999999999999999999", std::nullopt},
      {"1e-99999999999999999999", 0.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {"+1", std::nullopt},
      {"1 ", std::nullopt},
      {"inf", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> read = ReadDouble(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_EQ(*read, *c.value);
      EXPECT_EQ(std::signbit(*read), std::signbit(*c.value));
    }
  }
  // Hundreds of digits: only the first ones and whether any later is not zero decide.
  const std::string halfway = "9007199254740993" + std::string(900, '0');  // 2^53 + 1, a tie: to even
  EXPECT_EQ(ReadDouble(halfway + "e-900"), 9007199254740992.0);
  EXPECT_EQ(ReadDouble(halfway + "1e-901"), 9007199254740994.0);
  EXPECT_EQ(ReadFloat("3.4028235e38"), std::numeric_limits<float>::max());
  EXPECT_EQ(ReadFloat("3.5e38"), std::nullopt);
  EXPECT_EQ(ReadFloat("1e-46"), 0.0f);
}

TEST(Decimal, ShortestDigitsReadBackAndAreTheStandardsWhereItHasThem) {
  for (const double value : Doubles()) {
    const Engine::Decimal::Digits shortest = Engine::Decimal::ShortestDigits(value);
    const std::string text = shortest.digits + "e" + std::to_string(shortest.exponent);
    ASSERT_EQ(ReadDouble(text), std::fabs(value)) << text;
    char standard[64];
    const auto end = std::to_chars(standard, standard + sizeof standard, std::fabs(value), std::chars_format::scientific).ptr;
    const std::string expected(standard, end);
    std::string mantissa = expected.substr(0, expected.find('e'));
    std::erase(mantissa, '.');
    const std::size_t significant = value == 0 ? 1 : mantissa.find_last_not_of('0') + 1;
    ASSERT_EQ(shortest.digits.size(), significant) << expected << " vs " << text;
  }
}

}  // namespace
