#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dates of the Gregorian calendar written "YYYY-MM-DD", counted as days since 2000-01-01, so a
// date travels as a small number.
namespace CivilDate {

inline constexpr int FirstYear = 2000;
inline constexpr int LastYear = 9999;

// The days of a real date of FirstYear to LastYear written exactly so, or nothing.
std::optional<std::uint32_t> DaysOf(std::string_view date);
// The date that many days on; nothing past the last day of LastYear.
std::optional<std::string> OfDays(std::uint32_t days);

}  // namespace CivilDate
