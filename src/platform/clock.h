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

  static void UseVirtual(int64_t utcSeconds, int utcOffsetSeconds = 0);
  static void AdvanceVirtual(int64_t seconds);
  static void UseSystem();
};
