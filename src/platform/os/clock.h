#pragma once

#include <cstdint>

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
};

// Wall-clock time. Tests switch to a virtual clock that only moves when told.
class Clock {
 public:
  static int64_t UtcNowSeconds();
  static LocalDateTime LocalNow();
  // The same instant on the device's calendar, and back; a wall time that a clock change skips or
  // repeats is read as the zone's rules say.
  static LocalDateTime LocalOf(int64_t utcSeconds);
  static int64_t UtcOf(const LocalDateTime& local);

  static void UseVirtual(int64_t utcSeconds, int utcOffsetSeconds = 0);
  static void AdvanceVirtual(int64_t seconds);
  static void UseSystem();
};

// Wall-clock arithmetic on a calendar date and time, whatever the zone: 23:00 + 2 h is 01:00 the
// next day.
LocalDateTime AddSeconds(const LocalDateTime& local, int64_t seconds);
// Seconds since 1970 of a date and time read as if it were UTC, and back.
int64_t WallSeconds(const LocalDateTime& local);
LocalDateTime FromWallSeconds(int64_t wallSeconds);
