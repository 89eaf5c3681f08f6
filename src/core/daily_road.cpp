#include "core/daily_road.h"

#include <cstdio>
#include <ctime>

#include "core/road_seed.h"

namespace {

std::string fixedToday;
// The last date chosen and the seed its road is laid from. A road is that date's road exactly when
// it was laid from that seed, so the date follows the road itself: a replay that lays the road from
// its seed is on that date's road as well, and the next ordinary road is on none.
std::string chosenDate;
std::uint64_t chosenSeed = 0;
const std::string noDate;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

int DaysIn(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// FNV-1a over the text, then SplitMix64's finaliser: FNV alone leaves dates that differ in their
// last digit with seeds that differ in few bits, and the road's stream deserves unrelated seeds.
// Plain integer arithmetic, so every compiler and the web build agree.
std::uint64_t DailyRoad::SeedOf(std::string_view date) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : date) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  hash ^= hash >> 30;
  hash *= 0xBF58476D1CE4E5B9ULL;
  hash ^= hash >> 27;
  hash *= 0x94D049BB133111EBULL;
  hash ^= hash >> 31;
  return hash;
}

std::string DailyRoad::Today() {
  if (!fixedToday.empty()) return fixedToday;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return "1970-01-01";
  // Not strftime: the web build's is a page of JavaScript in the download, for three numbers.
  char text[40] = {};  // room for any int in each field, as the compiler checks
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

void DailyRoad::ChooseForNextRun(const std::string& date) {
  chosenDate = date;
  chosenSeed = SeedOf(date);
  RoadSeed::ChooseForNextRoad(chosenSeed);
}

const std::string& DailyRoad::OfCurrentRun() {
  return !chosenDate.empty() && RoadSeed::OfCurrentRoad() == chosenSeed ? chosenDate : noDate;
}

bool DailyRoad::IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  constexpr std::size_t digits[] = {0, 1, 2, 3, 5, 6, 8, 9};
  for (std::size_t i : digits)
    if (!IsDigit(text[i])) return false;
  const int year = Number(text.substr(0, 4));
  const int month = Number(text.substr(5, 2));
  const int day = Number(text.substr(8, 2));
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

void DailyRoad::SetToday(std::string date) { fixedToday = std::move(date); }

std::string DailyRoad::ShareText(std::string_view date, int score) {
  return "Cornerline daily " + std::string(date) + ": " + std::to_string(score);
}
