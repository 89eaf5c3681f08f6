/*
 * Converts between YYYY-MM-DD dates and a day count that is 0 on January 1 of FirstYear. Both
 * directions go through days since 1970-01-01; malformed dates and counts past LastDay give
 * nullopt.
 */
#include "replay/civil_date.h"

#include <cstdio>

namespace CivilDate {

namespace {

// Days from 1970-01-01 and back, after Howard Hinnant's public-domain algorithms: years counted
// from March, so that the leap day ends each 400-year era's year.
constexpr std::int64_t DaysFromEpoch(std::int64_t year, unsigned month, unsigned day) {
  // January and February belong to the year before: 1970-01-01 is day 306 of year 1969, and the
  // result is 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = year / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // From March on, five months hold 153 days, so the fraction gives the days before the month:
  // March 0, April 31, January 306.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Ymd {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

constexpr Ymd FromEpochDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = days / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing; on an era's last day, 146096, the final term keeps
  // the result at 399 instead of 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr std::int64_t FirstDay = DaysFromEpoch(FirstYear, 1, 1);
constexpr std::int64_t LastDay = DaysFromEpoch(LastYear, 12, 31);

bool Digits(std::string_view text, unsigned& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

}  // namespace

std::optional<std::uint32_t> DaysOf(std::string_view date) {
  unsigned year = 0, month = 0, day = 0;
  // The length is tested first, so the indexing and the substr calls stay inside the text.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date.substr(0, 4), year) ||
      !Digits(date.substr(5, 2), month) || !Digits(date.substr(8, 2), day))
    return std::nullopt;
  if (year < FirstYear || month < 1 || month > 12 || day < 1) return std::nullopt;
  const std::int64_t days = DaysFromEpoch(year, month, day);
  // A day past its month's end comes back as another date.
  const Ymd back = FromEpochDays(days);
  // 2023-02-30 comes back as 2023-03-02, so the month differs and the date is refused.
  if (back.month != month || back.day != day) return std::nullopt;
  return static_cast<std::uint32_t>(days - FirstDay);
}

std::optional<std::string> OfDays(std::uint32_t days) {
  // The sum is taken in 64 bits, so even the largest count cannot wrap past the LastDay test.
  const std::int64_t epochDays = FirstDay + days;
  if (epochDays > LastDay) return std::nullopt;
  const Ymd date = FromEpochDays(epochDays);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year), date.month, date.day);
  return std::string(text);
}

}  // namespace CivilDate
