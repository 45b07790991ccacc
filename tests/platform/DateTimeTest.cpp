// Local date and time as text: the general form reads back to the same second, and any
// other text is refused.
#include "platform/DateTime.h"

#include <gtest/gtest.h>

// Takes text through Parse to a DateTime and back through ToString, with arithmetic done on the
// count that Seconds gives and FromSeconds takes. Parse returns an optional, which is empty for
// refused text. The clock behind Now is shared static state, so the test that replaces it also
// puts it back.
TEST(DateTime, GeneralFormRoundTrips) {
  for (const char* text :
       {"2026-12-23 18:05:09", "2024-02-29 00:00:00", "1999-12-31 23:59:59", "2026-06-15 12:00:00"}) {
    SCOPED_TRACE(text);
    const std::optional<DateTime> parsed = DateTime::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToString(), text);
    // One second after 1999-12-31 23:59:59 the carry runs through every field to 2000-01-01
    // 00:00:00.
    EXPECT_EQ(DateTime::Parse(DateTime::FromSeconds(parsed->Seconds() + 1).ToString())->Seconds(),
              parsed->Seconds() + 1);
  }
}

TEST(DateTime, RefusesEveryOtherText) {
  for (const char* text : {"", "yesterday", "2026-06-15", "2026-06-15 12:00", "2026-06-15 12:00:00 ",
                           "2026-06-15 12:00:00x", "15/06/2026 12:00:00", "2026-02-30 10:00:00", "2025-02-29 10:00:00",
                           "2026-13-01 00:00:00", "2026-06-15 24:00:00", "2026-06-15 12:60:00", "2026-06-15 12:00:60",
                           " 2026-06-15 12:00:00", "2026-06-15  12:00:00", "2026-6-15 12:00:00", "2026-06-15 1:02:03",
                           "+2026-06-15 12:00:00", "2026-06-15 -1:00:00"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
  }
}

TEST(DateTime, WholeDaysTruncateTowardsZero) {
  const DateTime start = *DateTime::Parse("2026-06-15 12:00:00");
  const struct {
    long hours;
    // Minus 23 hours gives 0, where rounding down would give -1; minus 25 gives -1, not -2.
    int days;
  } cases[] = {{0, 0}, {23, 0}, {24, 1}, {25, 1}, {71, 2}, {-23, 0}, {-25, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::FromSeconds(start.Seconds() + c.hours * 3600).WholeDaysSince(start), c.days) << c.hours << " h";
}

TEST(DateTime, NowFollowsTheInstalledClock) {
  DateTime::SetClock([] { return std::time_t{1'000'000'000}; });
  EXPECT_EQ(DateTime::Now().Seconds(), 1'000'000'000);
  // An empty clock brings back the real time; otherwise later calls of Now would stay at
  // 1'000'000'000.
  DateTime::SetClock({});
  EXPECT_GT(DateTime::Now().Seconds(), 1'600'000'000);
}
