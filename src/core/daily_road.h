#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The road of the day: laid from the date alone, so every player gets the same road on that date,
// in every build, whatever else the game draws.
class DailyRoad {
 public:
  // The road seed of a date written "YYYY-MM-DD".
  static std::uint64_t SeedOf(std::string_view date);
  // Today on this device, "YYYY-MM-DD".
  static std::string Today();
  // The next scene's road is that date's road.
  static void ChooseForNextRun(const std::string& date);
  // The date of the road the current scene is on; empty on an ordinary road.
  static const std::string& OfCurrentRun();

  // A day of the calendar written "YYYY-MM-DD", as the day's road and its saved bests name it.
  static bool IsDate(std::string_view text);
  // Today is that date from now on, whatever the device's clock says (a command line's or a test's
  // day); an empty text gives the device's clock back.
  static void SetToday(std::string date);
  // What a player shares of a run on that date's road: "Cornerline daily 2026-12-24: 143".
  static std::string ShareText(std::string_view date, int score);
};
