/*
 * Gives the time from the system or from a virtual clock, as one shared state decides.
 */
#include "platform/clock.h"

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
  // std::tm counts years from 1900 and months from 0.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

}  // namespace

int64_t Clock::UtcNowSeconds() {
  if (State().isVirtual) return State().virtualUtc;
  return static_cast<int64_t>(std::time(nullptr));
}

LocalDateTime Clock::LocalNow() {
  std::tm t{};
  if (State().isVirtual) {
    // The offset is added before the UTC breakdown, so the result reads as local time: second 0
    // with an offset of 3600 gives 01:00.
    const std::time_t shifted = static_cast<std::time_t>(State().virtualUtc + State().utcOffset);
    gmtime_r(&shifted, &t);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
  }
  return FromTm(t);
}

void Clock::UseVirtual(int64_t utcSeconds, int utcOffsetSeconds) {
  State() = {true, utcSeconds, utcOffsetSeconds};
}

void Clock::AdvanceVirtual(int64_t seconds) { State().virtualUtc += seconds; }

// Also clears the virtual time and offset.
void Clock::UseSystem() { State() = {}; }
