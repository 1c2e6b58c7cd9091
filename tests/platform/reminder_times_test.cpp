/*
 * Checks how a repeating reminder's times are computed, on a virtual clock two hours ahead of UTC.
 * A table of cases turns a first time, an interval and an index into a UTC time and compares it
 * with an expected wall time. The later tests go the other way, asking for the index that follows
 * a given moment. The clock is shared state, so both fixtures set it before each test and restore
 * the system clock after.
 */
#include "platform/services/reminder_times.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/os/clock.h"

namespace {

// Cases that give only a date fall at 09:30.
LocalDateTime At(int year, int month, int day, int hour = 9, int minute = 30) {
  LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return t;
}

struct Case {
  const char* name;
  LocalDateTime first;
  RepeatInterval repeat;
  // Counted from zero, so 0 is the first time itself.
  int64_t index;
  LocalDateTime expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReminderTimesTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { Clock::UseVirtual(0, 2 * 3600); }
  void TearDown() override { Clock::UseSystem(); }
};

// The wall time of an occurrence, on the device's calendar two hours ahead of UTC.
TEST_P(ReminderTimesTest, EachRepeatFollowsItsInterval) {
  const Case& c = GetParam();
  EXPECT_EQ(OccurrenceUtc(c.first, c.repeat, c.index), Clock::UtcOf(c.expected));
}

// Months count from the first date, not the previous occurrence: January 31 gives February 28 at
// index 1 but March 31 again at index 2. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Repeats, ReminderTimesTest,
    ::testing::Values(
        Case{"none", At(2026, 1, 31), RepeatInterval::None, 0, At(2026, 1, 31)},
        Case{"minute", At(2026, 1, 31, 23, 59), RepeatInterval::Minute, 1, At(2026, 2, 1, 0, 0)},
        Case{"hour", At(2026, 1, 31), RepeatInterval::Hour, 30, At(2026, 2, 1, 15, 30)},
        Case{"day", At(2026, 12, 31), RepeatInterval::Day, 1, At(2027, 1, 1)},
        Case{"week", At(2026, 2, 26), RepeatInterval::Week, 1, At(2026, 3, 5)},
        Case{"month_to_february", At(2026, 1, 31), RepeatInterval::Month, 1, At(2026, 2, 28)},
        Case{"month_to_leap_february", At(2028, 1, 31), RepeatInterval::Month, 1, At(2028, 2, 29)},
        Case{"month_after_february", At(2026, 1, 31), RepeatInterval::Month, 2, At(2026, 3, 31)},
        Case{"month_over_the_year", At(2026, 11, 30), RepeatInterval::Month, 3, At(2027, 2, 28)},
        Case{"year", At(2026, 6, 15), RepeatInterval::Year, 2, At(2028, 6, 15)},
        Case{"year_from_leap_day", At(2028, 2, 29), RepeatInterval::Year, 1, At(2029, 2, 28)}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

class NextOccurrenceTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseVirtual(0, 2 * 3600); }
  void TearDown() override { Clock::UseSystem(); }
};

TEST_F(NextOccurrenceTest, AReminderThatDoesNotRepeatHasNoNextTime) {
  EXPECT_EQ(NextOccurrenceAfter(At(2026, 1, 31), RepeatInterval::None, 0, Clock::UtcOf(At(2026, 2, 1))),
            std::nullopt);
}

// After a long sleep the reminder fires once and moves to its first time still to come.
TEST_F(NextOccurrenceTest, AfterALongSleepTheNextTimeIsTheFirstOneStillToCome) {
  struct Sleep {
    RepeatInterval repeat;
    LocalDateTime wakes;
    int64_t expected;
  };
  const LocalDateTime first = At(2026, 1, 31);
  // Daily, index 38 is March 10 at 09:30, still ahead of a wake at 08:00. Monthly, index 3 is
  // April 30, already past on May 1, so 4 is next.
  const Sleep sleeps[] = {
      {RepeatInterval::Minute, At(2026, 2, 1, 9, 30),
       24 * 60 + 1},  // exactly on an occurrence: the one after
      {RepeatInterval::Hour, At(2027, 1, 31, 10, 0), 365 * 24 + 1},
      {RepeatInterval::Day, At(2026, 3, 10, 8, 0), 38},
      {RepeatInterval::Week, At(2026, 2, 1), 1},
      {RepeatInterval::Month, At(2026, 5, 1), 4},
      {RepeatInterval::Year, At(2036, 1, 31, 9, 29), 10},
  };
  for (const Sleep& s : sleeps) {
    SCOPED_TRACE(RepeatName(s.repeat));
    const int64_t now = Clock::UtcOf(s.wakes);
    const std::optional<int64_t> next = NextOccurrenceAfter(first, s.repeat, 0, now);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, s.expected);
    // Together these two pin the index: it lies strictly after now, and the one before it does
    // not.
    EXPECT_GT(OccurrenceUtc(first, s.repeat, *next), now);
    EXPECT_LE(OccurrenceUtc(first, s.repeat, *next - 1), now);
  }
}

// Once a later occurrence has fired the count goes on from there, never back.
TEST_F(NextOccurrenceTest, TheNextTimeComesAfterTheOneThatFired) {
  const LocalDateTime first = At(2026, 1, 31);
  // February 5 at 09:30 is occurrence 5 itself, so the answer is 6.
  EXPECT_EQ(NextOccurrenceAfter(first, RepeatInterval::Day, 5, Clock::UtcOf(At(2026, 2, 5))), 6);
}

}  // namespace
