/*
 * Tells the time from the system clock or from one shared virtual clock, and converts between UTC
 * seconds and calendar fields. On the virtual clock, local time is UTC plus a fixed offset;
 * otherwise the C library applies the device's time zone. The wall-clock helpers go through timegm
 * and gmtime_r, so no zone affects them.
 */
#include "platform/os/clock.h"

#include <ctime>

namespace {

struct ClockState {
  bool isVirtual = false;
  int64_t virtualUtc = 0;
  int utcOffset = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

LocalDateTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

// dayOfWeek is not carried over: mktime and timegm ignore the weekday they are given.
std::tm ToTm(const LocalDateTime& l) {
  std::tm t{};
  t.tm_year = l.year - 1900;
  t.tm_mon = l.month - 1;
  t.tm_mday = l.day;
  t.tm_hour = l.hour;
  t.tm_min = l.minute;
  t.tm_sec = l.second;
  return t;
}

}  // namespace

int64_t Clock::UtcNowSeconds() {
  if (State().isVirtual) return State().virtualUtc;
  return static_cast<int64_t>(std::time(nullptr));
}

LocalDateTime Clock::LocalNow() { return LocalOf(UtcNowSeconds()); }

LocalDateTime Clock::LocalOf(int64_t utcSeconds) {
  // With an offset of 3600, second 82800 (23:00) becomes 86400, which reads as 00:00 on 2 January
  // 1970.
  if (State().isVirtual) return FromWallSeconds(utcSeconds + State().utcOffset);
  std::tm t{};
  const auto at = static_cast<std::time_t>(utcSeconds);
  localtime_r(&at, &t);
  return FromTm(t);
}

int64_t Clock::UtcOf(const LocalDateTime& local) {
  if (State().isVirtual) return WallSeconds(local) - State().utcOffset;
  std::tm t = ToTm(local);
  t.tm_isdst = -1;  // the zone's rules say whether summer time applies then
  return static_cast<int64_t>(std::mktime(&t));
}

LocalDateTime AddSeconds(const LocalDateTime& local, int64_t seconds) {
  return FromWallSeconds(WallSeconds(local) + seconds);
}

int64_t WallSeconds(const LocalDateTime& local) {
  std::tm t = ToTm(local);
  return static_cast<int64_t>(timegm(&t));
}

LocalDateTime FromWallSeconds(int64_t wallSeconds) {
  std::tm t{};
  const auto at = static_cast<std::time_t>(wallSeconds);
  gmtime_r(&at, &t);
  return FromTm(t);
}

void Clock::UseVirtual(int64_t utcSeconds, int utcOffsetSeconds) {
  State() = {true, utcSeconds, utcOffsetSeconds};
}

// Has no visible effect on the system clock, since UseVirtual overwrites the value.
void Clock::AdvanceVirtual(int64_t seconds) { State().virtualUtc += seconds; }

void Clock::UseSystem() { State() = {}; }
