/*
 * Turns a first local time and a repeat interval into the UTC second of a numbered occurrence, and
 * searches for the first one after a given moment. Occurrences are computed from the first time,
 * not from the one before, so a shortened month does not shift later ones.
 */
#include "platform/services/reminder_times.h"

#include <algorithm>

namespace {

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 7 * kDay;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

LocalDateTime AddMonths(LocalDateTime at, int64_t months) {
  // Months count from zero here so that the year carries: December 2023 plus 1 is 24288, giving
  // 2024 and month 1.
  const int64_t total = static_cast<int64_t>(at.year) * 12 + (at.month - 1) + months;
  at.year = static_cast<int>(total / 12);
  at.month = static_cast<int>(total % 12) + 1;
  at.day = std::min(at.day, DaysIn(at.year, at.month));
  return at;
}

// A typical length of one interval, to guess how many have gone by.
int64_t AverageLength(RepeatInterval repeat) {
  switch (repeat) {
    case RepeatInterval::Minute:
      return kMinute;
    case RepeatInterval::Hour:
      return kHour;
    case RepeatInterval::Day:
      return kDay;
    case RepeatInterval::Week:
      return kWeek;
    case RepeatInterval::Month:
      return 2'629'746;
    case RepeatInterval::Year:
      return 31'556'952;
    case RepeatInterval::None:
      break;
  }
  // Nonzero because the caller divides by it.
  return 1;
}

}  // namespace

int64_t OccurrenceUtc(const LocalDateTime& first, RepeatInterval repeat, int64_t index) {
  switch (repeat) {
    case RepeatInterval::None:
      return Clock::UtcOf(first);
    case RepeatInterval::Minute:
      return Clock::UtcOf(first) + index * kMinute;
    case RepeatInterval::Hour:
      return Clock::UtcOf(first) + index * kHour;
    case RepeatInterval::Day:
      return Clock::UtcOf(AddSeconds(first, index * kDay));
    case RepeatInterval::Week:
      return Clock::UtcOf(AddSeconds(first, index * kWeek));
    case RepeatInterval::Month:
      return Clock::UtcOf(AddMonths(first, index));
    case RepeatInterval::Year:
      return Clock::UtcOf(AddMonths(first, index * 12));
  }
  return Clock::UtcOf(first);
}

std::optional<int64_t> NextOccurrenceAfter(const LocalDateTime& first, RepeatInterval repeat, int64_t index,
                                           int64_t nowUtc) {
  if (repeat == RepeatInterval::None) return std::nullopt;
  // A guess a little short of the answer, then whole steps: a year asleep costs a few steps, not
  // half a million.
  const int64_t gone = (nowUtc - Clock::UtcOf(first)) / AverageLength(repeat);
  // The guess may miss either way, so the loops test exact times. A minute reminder at index 0,
  // 600 seconds after its first time, has gone 10 and starts at 9; 540 and 600 are not later than
  // now, so the result is 11.
  int64_t next = std::max(index + 1, gone - 1);
  while (next - 1 > index && OccurrenceUtc(first, repeat, next - 1) > nowUtc) --next;
  while (OccurrenceUtc(first, repeat, next) <= nowUtc) ++next;
  return next;
}
