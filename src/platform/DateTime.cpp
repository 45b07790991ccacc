// Local-time conversions through the C library.
#include "platform/DateTime.h"

#include <cstdio>
#include <utility>

namespace {
DateTime::Clock& CurrentClock() {
  static DateTime::Clock clock;
  return clock;
}
}  // namespace

DateTime DateTime::Now() {
  const DateTime::Clock& clock = CurrentClock();
  return DateTime(clock ? clock() : std::time(nullptr));
}

void DateTime::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

std::string DateTime::ToString() const {
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  std::tm local{};
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec) != 6)
    return std::nullopt;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  // Only the general form itself reads back. sscanf would also take other spacing and
  // digit counts, and mktime normalises what does not exist (30 February, 24:00:00, an
  // hour skipped by a clock change): none of these writes the same text again.
  if (seconds == -1 || DateTime(seconds).ToString() != text) return std::nullopt;
  return DateTime(seconds);
}

int DateTime::WholeDaysSince(const DateTime& earlier) const {
  const double days = std::difftime(seconds, earlier.seconds) / 86400.0;
  return static_cast<int>(days);
}
