#pragma once

#include <cstdint>
#include <optional>

#include "platform/os/clock.h"
#include "platform/services/notify.h"

// When a reminder fires: its first time and then every repeat. Minutes and hours are counted on the
// clock, days and weeks on the wall clock (a daily reminder keeps its hour across summer time), months
// and years on the calendar from the first date, a day the month lacks being its last day.
int64_t OccurrenceUtc(const LocalDateTime& first, RepeatInterval repeat, int64_t index);

// After the occurrence `index` has fired at or before `nowUtc`: the index of the first one later than
// `nowUtc`, so that a reminder missed many times while the device slept fires only once. Nothing
// for a reminder that does not repeat.
std::optional<int64_t> NextOccurrenceAfter(const LocalDateTime& first, RepeatInterval repeat, int64_t index,
                                           int64_t nowUtc);
