// Local date and time to the second, as text in one general form ("2026-12-23 18:05:09")
// and back. The clock is replaceable so that day-change rules can be tested.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

class DateTime {
 public:
  using Clock = std::function<std::time_t()>;

  static DateTime Now();
  // Reads the general form back; nullopt for any other text.
  static std::optional<DateTime> Parse(const std::string& text);
  std::string ToString() const;

  // Whole days from `earlier` to this, truncated towards zero.
  int WholeDaysSince(const DateTime& earlier) const;

  std::time_t Seconds() const { return seconds; }
  static DateTime FromSeconds(std::time_t seconds) { return DateTime(seconds); }

  // Replaces the system clock (tests); an empty clock restores it.
  static void SetClock(Clock clock);

 private:
  explicit DateTime(std::time_t s) : seconds(s) {}
  std::time_t seconds;
};
